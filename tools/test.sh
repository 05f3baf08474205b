#!/usr/bin/env bash
# Sets up a machine, builds everything and runs every test: unit, integration, the
# screenshot test under a virtual display, and a short fuzzing run of every parser.
# ORVIK_SANITIZE=1 builds with address and undefined-behaviour sanitizers in build-asan.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

build=build
flags=()
if [ "${ORVIK_SANITIZE:-0}" = 1 ]; then
  build=build-asan
  flags+=(-DORVIK_SANITIZE=ON -DORVIK_BENCH=OFF)
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build"

jobs=$(nproc)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x768x24" ctest --test-dir "$build" --output-on-failure -j "$jobs"
else
  ctest --test-dir "$build" --output-on-failure -j "$jobs"
fi

if [ -f tools/fuzz.sh ] && [ "${ORVIK_SANITIZE:-0}" != 1 ]; then
  bash tools/fuzz.sh
fi
