#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with. Safe to run again: it asks
# apt only for what is missing, so a machine that has everything returns at once.
#   tools/setup.sh           the desktop build and its tests
#   tools/setup.sh --arm64   also the 64-bit ARM cross compiler, the arm64 libraries and the
#                            emulator that runs them (tools/arm64.sh)
set -euo pipefail

arm64=0
case "${1:-}" in
  "") ;;
  --arm64) arm64=1 ;;
  *) echo "usage: tools/setup.sh [--arm64]" >&2; exit 2 ;;
esac

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libglm-dev nlohmann-json3-dev nettle-dev libcurl4-openssl-dev libstb-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev openssl
  xvfb xauth libgl1-mesa-dri libgles-dev libegl-dev
  clang libclang-rt-14-dev
  time strace
  python3-matplotlib
  desktop-file-utils appstream help2man
)
# The arm64 build is headless: the tests and races that run under emulation need no window,
# and a phone build brings its own SDL. glm and the JSON library are headers for every
# architecture and come with the desktop set.
arm64_packages=(
  g++-aarch64-linux-gnu qemu-user-static
  libc6:arm64 libstdc++6:arm64
  nettle-dev:arm64 libstb-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
)

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# A colleague's or another job's apt may hold the lock for a moment.
apt_options=(-q -o DPkg::Lock::Timeout=300)

wanted=("${packages[@]}")
if [ $arm64 = 1 ]; then
  wanted+=("${arm64_packages[@]}")
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "setup: adding the arm64 architecture"
    "${as_root[@]}" dpkg --add-architecture arm64
    "${as_root[@]}" apt-get "${apt_options[@]}" update
  fi
fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get "${apt_options[@]}" update
"${as_root[@]}" apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}"
