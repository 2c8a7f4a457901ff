#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full build, the Debian package made
# from it (when the packaging tools are at hand), then the core tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, and a short run (10 s each) of the fuzz targets when clang is at
# hand. Both regular builds treat warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DCHENGLAN_WERROR=ON
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2)

packaging_tools=(cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate)
missing_tools=()
for tool in "${packaging_tools[@]}"; do
  command -v "$tool" >/dev/null || missing_tools+=("$tool")
done
if [ ${#missing_tools[@]} -eq 0 ]; then
  scripts/package-test.sh build
else
  echo "package test skipped: ${missing_tools[*]} not installed"
fi

cmake -S . -B build-asan -G Ninja -DCHENGLAN_CORE_ONLY=ON -DCHENGLAN_SANITIZE=ON -DCHENGLAN_BENCH=OFF -DCHENGLAN_WERROR=ON
cmake --build build-asan
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j2)

if command -v clang++ >/dev/null; then
  scripts/fuzz.sh 10
else
  echo "fuzz run skipped: clang++ not installed"
fi
