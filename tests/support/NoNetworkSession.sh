#!/usr/bin/env bash
# With every remote address empty, a whole session — the main screen, the level map, a race the
# bot drives, its results and back to the main screen — opens no network connection at all.
# strace counts every internet socket and connection the game makes; where the system allows a
# network namespace of our own (unshare -rn: only a loopback that is down, no route anywhere)
# the session runs inside one too, so nothing could get out even if the count missed it. A
# short second run with the country look-up pointed at a closed local port is the control: the
# same count must see that one connection.
#   NoNetworkSession.sh GAME WALK FOLDER [EMULATOR...]
set -u
game=$1 walk=$2 folder=$3
shift 3
if [ $# -gt 0 ] && [ -n "$1" ]; then echo "under an emulator strace would trace the emulator; skipped"; exit 77; fi
command -v strace >/dev/null || { echo "strace is not installed (tools/setup.sh installs it); skipped"; exit 77; }

rm -rf "$folder"
mkdir -p "$folder/empty" "$folder/control"
isolate=()
if unshare -rn true 2>/dev/null; then isolate=(unshare -rn); fi

# Internet sockets made and connections tried, by the game or anything it starts.
count() { grep -cE 'socket\((AF_INET|AF_INET6|PF_INET)|connect\([0-9]+, \{sa_family=AF_INET' "$1"; }

"${isolate[@]}" strace -f -qq -e trace=socket,connect -o "$folder/empty.trace" \
  "$game" --headless --autoplay --script "$walk" --data-dir "$folder/empty" >"$folder/empty.out" 2>&1
status=$?
if [ $status -ne 0 ] || ! grep -q '"finished":true' "$folder/empty.out"; then
  echo "the session did not play through (status $status):"
  tail -n 30 "$folder/empty.out"
  exit 1
fi
made=$(count "$folder/empty.trace")
echo "session with every address empty${isolate:+ (in a network namespace of its own)}: $made internet sockets or connections"
if [ "$made" -ne 0 ]; then
  grep -E 'AF_INET' "$folder/empty.trace" | head -n 10
  exit 1
fi

printf '{"CountryLookupLink":"http://127.0.0.1:9/continent"}' >"$folder/control/prefs.json"
"${isolate[@]}" strace -f -qq -e trace=socket,connect -o "$folder/control.trace" \
  "$game" --headless --frames 240 --data-dir "$folder/control" >"$folder/control.out" 2>&1
seen=$(count "$folder/control.trace")
echo "control with the country look-up set: $seen internet sockets or connections"
[ "$seen" -gt 0 ] || { echo "the count did not see the control's connection: the check proves nothing"; exit 1; }
exit 0
