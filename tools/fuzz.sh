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
# settings (which the decoder must refuse as plain text and round-trip as plain input). Beside
# them, inputs the shipped files never reach: nesting at and past the parser's depth limit,
# numbers past every range, rows joined by a stray line feed, and inputs of some tens of
# kilobytes, which the fuzzer would not grow to on its own. Inputs stay under 64 KiB (tables
# 16 KiB): larger ones find nothing new and slow every run down.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/TableLoader" "$seeds/ProfileDecode" "$build/crashes"
find "$root/resources/Data" -name '*.csv' -exec cp {} "$seeds/TableLoader/" \;
find "$root/resources/Data" "$root/resources/Config" -name '*.json' -exec cp {} "$seeds/ProfileDecode/" \;
repeat() { awk -v text="$1" -v count="$2" 'BEGIN { for (i = 0; i < count; i++) printf "%s", text }'; }
profile="$seeds/ProfileDecode"
{ repeat '[' 64; repeat ']' 64; } >"$profile/nested-at-limit.json"
{ repeat '[' 65; repeat ']' 65; } >"$profile/nested-past-limit.json"
{ repeat '{"a":' 5000; printf 1; repeat '}' 5000; } >"$profile/nested-deep.json"
printf '{"Item":{"Coin":3000000000,"Jewel":5000000000},"SoundVolume":1e300,"MusicVolume":-1e400,"Tiny":1e-50,"List":[1,1e39,2]}' \
  >"$profile/numbers-out-of-range.json"
{ printf '{"Big":['; seq -s, 1 4000; printf '],"Text":"'; repeat 'x' 12000; printf '"}'; } >"$profile/large.json"
table="$seeds/TableLoader"
printf 'Id,Name,Count\r\n1,a,4\n2,b,5\r\n3,c,6\r\n' >"$table/joined-rows.csv"
{ printf 'Id,Name,Count,Content\r\n'; seq 1 1500 | awk '{ printf "%d,Kart %d,%d,1|2|3\r\n", $1, $1, $1 % 7 }'; } >"$table/large.csv"
# The gamepad mapping file: good lines in the community format and the kinds of damage the
# checks refuse.
pads="$seeds/GamepadMappings"
mkdir -p "$pads"
printf '# pads\n030000005e0400008e02000014010000,Sample Pad,a:b0,b:b1,leftx:a0,lefty:a1,dpup:h0.1,platform:Linux,\r\nxinput,Sample XInput,a:b0,\n' \
  >"$pads/good.txt"
printf 'nonsense\n0300,Short GUID,a:b0\n030000005e0400008e02000014010000,,a:b0\n030000005e0400008e02000014010000,Pad,:b0,a:\n' \
  >"$pads/damaged.txt"

# The country look-up's answer: the record as the service sends it, and the shapes that must
# mean "unknown" (a number where text belongs, a list, a cut-off object).
continent="$seeds/ContinentAnswer"
mkdir -p "$continent"
printf '{"status":"success","continent":"Europe","country":"Norway","countryCode":"NO","city":"Bergen","lat":"60.39","lon":"5.32"}' \
  >"$continent/europe.json"
printf '{"continent":"Europe","lat":60.39}' >"$continent/number-field.json"
printf '["Europe"]' >"$continent/list.json"
printf '{"continent":"Eur' >"$continent/cut.json"
# The host's settings: every receiver with a good value, and values each must refuse.
host="$seeds/HostMessage"
mkdir -p "$host"
printf 'SetShowMoreGame=True\nSetPayVersionType=6\nSetPlatformType=LianTong\nSetChannelType=SDK\nSetTelephoneNumber=400-820-8820\nSetGameMusicEnable=false\n# a comment\r\nSetOpenActivity=FALSE\n' \
  >"$host/good.txt"
printf 'SetPayVersionType=7\nSetPayVersionType=-1\nSetPlatformType=yidong\nno equals sign\nSetTelephoneNumber=\001\033[2J\177\342\230\nSetNoSuchThing=1\n=\n' \
  >"$host/refused.txt"
# The publisher's remote files: good ones and the damage their parsers refuse.
mkdir -p "$seeds/RemoteAdState" "$seeds/DeactivationState" "$seeds/MoreGamesList"
printf '5;true;false;ca-app-pub-1/2;ca-app-pub-1/3;ca-app-pub-1/4;1234567;3\n' >"$seeds/RemoteAdState/good.txt"
printf '6;TRUE;maybe;b;i;r;u;2.9\r\n' >"$seeds/RemoteAdState/odd-fields.txt"
printf 'true;false;https://store.example.org/app?id=1\n' >"$seeds/DeactivationState/closable.txt"
printf 'true;true;javascript:alert(1)' >"$seeds/DeactivationState/bad-link.txt"
printf 'false;true' >"$seeds/DeactivationState/short.txt"
printf 'http://127.0.0.1/p/a.png;https://cdn.example.org/b.png?v=2;https://store.example.org/a;https://store.example.org/b' \
  >"$seeds/MoreGamesList/good.txt"
printf 'http://h/..;http://h/../x.png;http://h/PlayerData?.png;http://h/c.png;;https://s/a' >"$seeds/MoreGamesList/hostile.txt"
printf 'a.png;https://store.example.org/a;b.png;;' >"$seeds/MoreGamesList/link-file.txt"
printf 'true;2' >"$seeds/MoreGamesList/update-flag.txt"
# Replays: races recorded by the game (a bot's and a player's with a pause), kept in the tree.
mkdir -p "$seeds/ReplayFile"
cp "$root"/fuzz/seeds/ReplayFile/*.replay "$seeds/ReplayFile/"

status=0
for target in $targets; do
  name="${target#fuzz-}"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$seeds/$name"
  echo "fuzz: $target for ${seconds}s"
  # Every cell of a table goes through every typed read, so long tables are slow to run; they
  # stay shorter than profiles.
  max_len=65536
  [ "$name" = TableLoader ] && max_len=16384
  if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
      -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 "$corpus" "$seeds/$name" \
      >"$build/$name.log" 2>&1; then
    echo "fuzz: $target failed; see $build/$name.log and $build/crashes/"
    tail -n 40 "$build/$name.log"
    status=1
  fi
done
exit $status
