#!/usr/bin/env bash
# Sets up a machine, builds the game and starts it. Arguments go to the game
# (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja
cmake --build build --target orvik-kart
exec build/orvik-kart "$@"
