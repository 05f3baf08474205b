#!/usr/bin/env bash
# The whole-race benchmark: real headless races with the bot at the wheel, reported as race
# seconds per second of processor time (how many times faster than real time a race runs; the
# wall time is shown too, but it includes the disk's flushes of the profile saves, which vary
# with whatever else the disk is doing) and the peak memory of the process.
# Usage: bench/whole-race.sh [build folder]
set -euo pipefail
build=${1:-build}
game="$build/orvik-kart"
[ -x "$game" ] || { echo "no $game: build first" >&2; exit 1; }
printf '%-22s %10s %10s %10s %12s %10s\n' race "race s" "cpu s" "wall s" "x real time" "peak MB"
for race in "--level 1" "--level 2" "--level 4" "--level 7" "--level 40" "--endless"; do
  folder=$(mktemp -d)
  report=$(mktemp)
  summary=$(/usr/bin/time -f "%e %U %S %M" -o "$report" "$game" --headless --autoplay $race --seed 1 --data-dir "$folder" 2>/dev/null)
  read -r wall user system kilobytes < "$report"
  seconds=$(sed -E 's/.*"raceTime":([0-9.]+).*/\1/' <<<"$summary")
  awk -v r="$race" -v s="$seconds" -v w="$wall" -v c="$user" -v y="$system" -v k="$kilobytes" \
    'BEGIN { t = c + y; printf "%-22s %10.1f %10.2f %10.2f %12.0f %10.1f\n", r, s, t, w, (t > 0 ? s / t : 0), k / 1024 }'
  rm -rf "$folder" "$report"
done
