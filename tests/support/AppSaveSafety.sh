#!/usr/bin/env bash
# The executable as a script drives it: stop signals save the run, a second instance on the
# same data folder is turned away, and a folder that takes no writes is logged once and ends
# in a non-zero status.
#   AppSaveSafety.sh path/to/orvik-kart work-folder [emulator]
# A build for another processor passes the emulator that runs it.
set -uo pipefail
# Every run has a time limit, so a build that ignores a signal fails the check instead of
# hanging it.
game=(timeout -s KILL 60 ${3:+"$3"} "$1")
work="$2"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Starts a long headless run on $1 with the extra arguments; sets $pid once it has written its
# profile (its stop signals are in place by then).
start_long_run() {
  local folder="$1"
  shift
  "${game[@]}" --headless --frames 100000000 --data-dir "$folder" "$@" >"$folder.out" 2>&1 &
  pid=$!
  for _ in $(seq 1 200); do
    [ -f "$folder/PlayerData" ] && return 0
    sleep 0.05
  done
  fail "the game did not start on $folder"
}

number=0
for signal in TERM INT HUP; do
  number=$((number + 1))
  folder="$work/signal-$signal"
  mkdir -p "$folder"
  start_long_run "$folder" --level 5
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" -eq "$expected" ] || fail "SIG$signal: exit status $status, expected $expected"
  summary=$("${game[@]}" --headless --autoplay --frames 2 --data-dir "$folder" 2>/dev/null)
  [[ "$summary" == *'"level":5,'* ]] || fail "SIG$signal: the run's choice of level 5 was not saved: $summary"
done

folder="$work/two-instances"
mkdir -p "$folder"
start_long_run "$folder"
second=$("${game[@]}" --headless --frames 3 --data-dir "$folder" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "second instance: exit status $status, expected 1"
[[ "$second" == *"another Orvik Kart is using the data folder"* ]] || fail "second instance: no clear message: $second"
kill -s TERM "$pid"
wait "$pid"
"${game[@]}" --headless --frames 3 --data-dir "$folder" >/dev/null 2>&1 || fail "the folder is free again once the first has quit"

out=$("${game[@]}" --headless --frames 600 --data-dir /proc 2>&1)
status=$?
[ "$status" -eq 3 ] || fail "unwritable folder: exit status $status, expected 3"
for what in "The profile" "The settings"; do
  count=$(grep -c "$what could not be saved" <<<"$out")
  [ "$count" -eq 1 ] || fail "unwritable folder: '$what could not be saved' logged $count times, expected once"
done

[ "$failures" -eq 0 ] && echo "all app save-safety checks passed"
exit $((failures > 0))
