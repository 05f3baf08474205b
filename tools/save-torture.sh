#!/usr/bin/env bash
# The long form of the save torture: builds the game and the tool, then kills, damages, doubles
# and starves the saves for the given number of kills (default 1000) and prints what survived.
# Exits non-zero on any corrupt file or lost save. The full-disk part needs root (a small
# tmpfs is mounted for it) and is skipped, with the reason, elsewhere.
#   tools/save-torture.sh [kills] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target orvik-kart orvik-save-torture
build/orvik-save-torture --kills "${1:-1000}" --seed "${2:-$RANDOM}"
