#!/usr/bin/env bash
# Builds the Debian package from a finished build (default build/) and checks it as a user's
# machine would take it: lintian finds no errors, the desktop entry and the AppStream metainfo pass
# their validators, and the programs unpacked into a scratch root run from there on their data.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The package and cpack's staging folder go into the scratch folder, not the build.
if ! (cd "$build" && cpack -G DEB -B "$scratch/package") >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  exit 1
fi
shopt -s nullglob
debs=("$scratch"/package/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "expected one package, cpack made ${#debs[@]}"
  exit 1
fi
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
root=$scratch/root
dpkg-deb -x "$deb" "$root"
echo "package: $(basename "$deb")"

passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@" >"$scratch/out" 2>&1; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
    sed 's/^/    /' "$scratch/out"
  fi
}

named_after_version() { [ "$(basename "$deb")" = "chenglan_${version}_${arch}.deb" ]; }
check "file name chenglan_<version>_<arch>.deb" named_after_version

lintian_clean() { lintian --fail-on error "$deb"; }
check "lintian reports no errors" lintian_clean

one_file() { local files=("$@"); [ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] && echo "${files[0]}"; }
desktop_entry=$(one_file "$root"/usr/share/applications/*.desktop || true)
metainfo=$(one_file "$root"/usr/share/metainfo/*.metainfo.xml || true)
check "desktop entry passes desktop-file-validate" desktop-file-validate "$desktop_entry"
check "metainfo passes appstreamcli validate" appstreamcli validate --no-net "$metainfo"
check "the unpacked tree passes appstreamcli validate-tree" appstreamcli validate-tree --no-net "$root"

has_files() {
  local missing=0
  for f in usr/bin/chenglan usr/bin/chenglan-cli \
    usr/share/man/man1/chenglan.1.gz usr/share/man/man1/chenglan-cli.1.gz \
    usr/share/icons/hicolor/scalable/apps/chenglan.svg usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/chenglan.png \
    usr/share/doc/chenglan/copyright usr/share/doc/chenglan/changelog.gz; do
    [ -s "$root/$f" ] || { echo "missing: $f"; missing=1; }
  done
  return $missing
}
check "programs, manual page, icons and documents are in the package" has_files

# The data in the package is exactly what the build lays out from dat/: no settings or cases that a
# run from the build folder may have left beside it.
laid_out_data() {
  (cd dat && for f in * help/*; do
    case $f in CMakeLists.txt | README.md | help) ;; *) echo "${f%.utf8}" ;; esac
  done) | sort >"$scratch/expected-data"
  (cd "$root/usr/share/chenglan/dat" && find . -type f | sed 's|^\./||' | sort) >"$scratch/packaged-data"
  diff "$scratch/expected-data" "$scratch/packaged-data"
}
check "the package holds the laid-out data and nothing else" laid_out_data

depends_on_libraries() {
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  [[ $depends == *libqt6widgets6* && $depends == *libc6* ]]
}
check "dependencies are computed from the shared libraries" depends_on_libraries

# A machine that installs with --no-install-recommends gets what the window needs to start: the
# X11 platform plugin and every library it links come from packages that the Depends pull in
# without recommendations (apt's dependency tree of this machine), and a Chinese font is among them.
window_needs_no_recommends() {
  local depends plugin names lib real pkg i missing=0
  local -a libs=()
  depends=$(dpkg-deb -f "$deb" Depends)
  plugin=$(dpkg -S '*/qt6/plugins/platforms/libqxcb.so' 2>/dev/null | head -1 | sed 's/^.*: //')
  [ -n "$plugin" ] || { echo "no X11 platform plugin on this machine"; return 1; }
  names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | grep .)
  # shellcheck disable=SC2086
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances $names 2>/dev/null | grep -v '^ ' | sed 's/:.*//' | sort -u >"$scratch/closure"
  # Each library under the name it was found by and its real path (dpkg knows one of the two).
  for lib in "$plugin" $(ldd "$plugin" | awk '/=> \//{print $3}'); do libs+=("$lib" "$(realpath "$lib")"); done
  dpkg -S "${libs[@]}" 2>/dev/null >"$scratch/owners" || true
  for ((i = 0; i < ${#libs[@]}; i += 2)); do
    lib=${libs[i]}
    real=${libs[i + 1]}
    pkg=$(awk -v a="$lib" -v b="$real" '{ p = $0; sub(/: .*/, "", p); f = $0; sub(/^[^ ]*: /, "", f) }
      f == a || f == b { sub(/:.*/, "", p); print p; exit }' "$scratch/owners")
    if ! grep -qx "$pkg" "$scratch/closure"; then
      echo "the window needs $lib of ${pkg:-no package}, which the Depends do not pull in"
      missing=1
    fi
  done
  [[ $depends == *fonts-noto-cjk* ]] || { echo "no Chinese font among the Depends: $depends"; missing=1; }
  return $missing
}
check "the window needs nothing that only a recommendation installs" window_needs_no_recommends

# The programs unpacked into the scratch root, run by a user whose home is empty.
home=$scratch/home
mkdir -p "$home"
as_user() { env -u XDG_DATA_HOME HOME="$home" "$@"; }
cli=$root/usr/bin/chenglan-cli

cli_version() { [ "$(as_user "$cli" --version)" = "chenglan-cli $version" ]; }
check "chenglan-cli --version gives the package version" cli_version

calendar_day() {
  as_user "$cli" calendar day 2000-02-05T12:00 >"$scratch/day"
  printf '%s\n' "公历：2000-02-05 12:00" "农历：2000年正月初一" "四柱：庚辰年 戊寅月 癸巳日 戊午时" \
    "节气：立春 2000-02-04 20:40  雨水 2000-02-19 16:33" | diff - "$scratch/day"
}
check "chenglan-cli calendar day 2000-02-05T12:00 from the unpacked root" calendar_day

# The first run copies the installed data (found beside the unpacked bin/) into the user's folder.
seeded_data() {
  as_user "$cli" zazhan | grep -q . &&
    cmp "$root/usr/share/chenglan/dat/zazhan.txt" "$home/.local/share/chenglan/dat/zazhan.txt" &&
    [ -w "$home/.local/share/chenglan/dat/zazhan.txt" ]
}
check "the installed data seeds the user's data folder and is read from there" seeded_data

# The desktop program starts and keeps running (stopped by the timeout) from the unpacked root.
desktop_starts() {
  local status=0
  as_user env QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/chenglan" || status=$?
  [ $status -eq 124 ]
}
check "the desktop program starts from the unpacked root" desktop_starts

echo "packaging: $passed passed, $failed failed"
[ $failed -eq 0 ]
