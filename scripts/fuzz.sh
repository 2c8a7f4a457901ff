#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers (tests/fuzz) with clang in build-fuzz/ and runs
# each for SECONDS seconds (default 60) from its seed corpus (tests/fuzz/corpus/<name>), keeping
# what each run finds worth keeping in build-fuzz/corpus/<name> for the next. Prints the executions
# and executions per second of each target and the totals; a target that finds a crash or a broken
# property leaves the input in build-fuzz/findings/ and makes the script fail.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2; }
scripts/deps.sh

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCHENGLAN_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build build-fuzz

# The longest input of each target: a few slots of a store, a whole stroke table.
declare -A max_len=([store]=8192 [rtf]=4096 [ini]=4096 [judgments]=8192 [zazhan]=8192 [stroke_table]=28000)
targets=(store rtf ini judgments zazhan stroke_table)
mkdir -p build-fuzz/findings
failed=()
total=0
report=""
for name in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$name
  log=build-fuzz/fuzz_$name.log
  mkdir -p "$corpus"
  status=0
  build-fuzz/bin/fuzz_$name "$corpus" "tests/fuzz/corpus/$name" -max_total_time="$seconds" \
    -max_len="${max_len[$name]}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$name-" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  runs=${runs:-0}
  total=$((total + runs))
  report+=$(printf '%-14s %12s executions %9s per second' "$name" "$runs" "${rate:-?}")$'\n'
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    echo "fuzz_$name found a fault (exit $status); its log: $log" >&2
    grep -E "ERROR|property does not hold|SUMMARY|Test unit written" "$log" >&2 || tail -20 "$log" >&2
  fi
done
printf '%s' "$report"
printf '%-14s %12s executions in %s s a target\n' total "$total" "$seconds"
if [ ${#failed[@]} -ne 0 ]; then
  echo "findings: ${failed[*]} (inputs in build-fuzz/findings/)" >&2
  exit 1
fi
