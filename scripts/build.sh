#!/usr/bin/env bash
# Configures and builds everything into build/ (executables in build/bin/). Arguments are passed
# to the configure step, e.g. -DCHENGLAN_WERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja "$@"
cmake --build build
