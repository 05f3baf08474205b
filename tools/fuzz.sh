#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a short while over a
# seed corpus made from the shipped resources. Exits non-zero when a target crashes (the
# crashing input is left in build-fuzz/crashes/).
#   tools/fuzz.sh [seconds per target, default 20]
set -euo pipefail

seconds="${1:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DORVIK_FUZZ=ON -DORVIK_WINDOW=OFF -DORVIK_TESTS=OFF -DORVIK_BENCH=OFF >/dev/null
targets=$(cd "$root/fuzz" && ls *Fuzz.cpp | sed 's/Fuzz\.cpp$//' | sed 's/^/fuzz-/')
# shellcheck disable=SC2086
cmake --build "$build" --target $targets

# Seeds: every shipped table for the table loader; the default profile and the shipped JSON
# settings (which the decoder must refuse as plain text and round-trip as plain input).
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/TableLoader" "$seeds/ProfileDecode" "$build/crashes"
find "$root/resources/Data" -name '*.csv' -exec cp {} "$seeds/TableLoader/" \;
find "$root/resources/Data" "$root/resources/Config" -name '*.json' -exec cp {} "$seeds/ProfileDecode/" \;

status=0
for target in $targets; do
  name="${target#fuzz-}"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$seeds/$name"
  echo "fuzz: $target for ${seconds}s"
  if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 "$corpus" "$seeds/$name" \
      >"$build/$name.log" 2>&1; then
    echo "fuzz: $target failed; see $build/$name.log and $build/crashes/"
    tail -n 40 "$build/$name.log"
    status=1
  fi
done
exit $status
