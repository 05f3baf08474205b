#!/usr/bin/env bash
# Sets up a machine, builds everything and runs every test: unit, integration, the
# screenshot tests under a virtual display, the window's tests again in a build with OpenGL ES
# only (as a phone has it), a short fuzzing run of every parser, and the arm64 build with its
# tests under emulation and the same races on both processors (tools/arm64.sh).
# ORVIK_SANITIZE=1 builds with address and undefined-behaviour sanitizers in build-asan and
# runs only that build's tests.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
flags=()
if [ "${ORVIK_SANITIZE:-0}" = 1 ]; then
  bash tools/setup.sh
  build=build-asan
  flags+=(-DORVIK_SANITIZE=ON -DORVIK_BENCH=OFF)
else
  bash tools/setup.sh --arm64
fi
cmake -S . -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build"

jobs=$(nproc)
run_tests() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x768x24" ctest --output-on-failure -j "$jobs" "$@"
  else
    ctest --output-on-failure -j "$jobs" "$@"
  fi
}
run_tests --test-dir "$build"
[ "${ORVIK_SANITIZE:-0}" = 1 ] && exit 0

# The window as a phone builds it: OpenGL ES 3.0 or nothing, no desktop fallback compiled in.
cmake -S . -B build-gles -G Ninja -DORVIK_GLES_ONLY=ON -DORVIK_BENCH=OFF
window_tests=$(cd tests/platform/sdl && ls ./*Test.cpp | sed 's|^\./|test-platform-sdl-|; s|\.cpp$||')
# shellcheck disable=SC2086
cmake --build build-gles --target $window_tests
run_tests --test-dir build-gles -R Sdl

bash tools/fuzz.sh
bash tools/arm64.sh
