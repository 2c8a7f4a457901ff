#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program: the desktop window when there is a
# display, otherwise today's calendar view on the command line (and how to get the window).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/chenglan "$@"
fi
echo "No desktop display here. To open the window without one: xvfb-run -a build/bin/chenglan" >&2
echo "Today's calendar meanwhile:" >&2
exec build/bin/chenglan-cli calendar day "$(date +%Y-%m-%dT%H:%M)"
