#!/usr/bin/env bash
# The executable as a script drives it: stop signals save the run whenever they come, a second
# instance on the same data folder is turned away, and a folder that takes no writes is logged
# once and ends in a non-zero status.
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

# A stop at any moment of start-up or of the run, through timeout as above (it passes each
# stop on twice: to the game and to its process group). Either the game saves and says so, or
# it was stopped before it wrote anything; the preferences keep their password and the level
# chosen above survives every run.
folder="$work/signal-TERM"
password=$(grep -o '"KeyString":"[^"]*"' "$folder/prefs.json")
[ -n "$password" ] || fail "random stops: no password in prefs.json before the stops"
signals=(TERM INT HUP)
for round in $(seq 1 30); do
  signal=${signals[$((round % 3))]}
  before=$(cat "$folder/prefs.json" "$folder/PlayerData" | md5sum)
  "${game[@]}" --headless --frames 100000000 --data-dir "$folder" >"$folder.out" 2>&1 &
  pid=$!
  sleep "0.$(printf '%06d' $((RANDOM * 7)))"
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  if grep -q "stopped after" "$folder.out"; then
    [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "random stop $round (SIG$signal): exit status $status"
  else
    after=$(cat "$folder/prefs.json" "$folder/PlayerData" | md5sum)
    [ "$before" == "$after" ] || fail "random stop $round (SIG$signal): the game ended without saving, after writing: $(cat "$folder.out")"
  fi
  [ "$(grep -o '"KeyString":"[^"]*"' "$folder/prefs.json")" == "$password" ] ||
    fail "random stop $round (SIG$signal): the password changed: $(cat "$folder/prefs.json")"
done
out=$("${game[@]}" --headless --autoplay --frames 2 --data-dir "$folder" 2>&1)
[[ "$out" == *'"level":5,'* ]] || fail "random stops: the level chosen before them was lost: $out"
[[ "$out" != *"does not decode"* && "$out" != *"does not load"* ]] || fail "random stops: a file did not read: $out"
ls "$folder" | grep -q unreadable && fail "random stops: a file was moved aside: $(ls "$folder")"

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
