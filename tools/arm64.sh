#!/usr/bin/env bash
# The game on a phone's processor: installs the arm64 cross compiler and emulator, builds the
# game and its tests for 64-bit ARM in build-arm64 (headless: no window backend), and runs
# every test there under user-mode emulation, including races of every mode and several
# seeds that must print the same summary and fingerprint, byte for byte, as the desktop
# build of the same tree in build.
#   tools/arm64.sh          (ORVIK_JOBS=N to use N processors instead of all)
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh --arm64

jobs=${ORVIK_JOBS:-$(nproc)}
start=$SECONDS
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target orvik-kart -j "$jobs"
cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/Arm64Toolchain.cmake \
  -DORVIK_WINDOW=OFF -DORVIK_BENCH=OFF -DORVIK_HOST_GAME="$PWD/build/orvik-kart" >/dev/null
cmake --build build-arm64 -j "$jobs"
built=$SECONDS
ctest --test-dir build-arm64 --output-on-failure -j "$jobs"
echo "arm64: built in $((built - start)) s, tested under emulation in $((SECONDS - built)) s"
