#!/bin/sh
# Installs what a fresh Debian 12 machine lacks to build, run and test the
# program: the compiler and CMake, Qt 6 with its Japanese translations, the
# test and benchmark libraries, Eigen, a Japanese font, and clang with its
# fuzzing runtime for the fuzz targets.  Works as root without sudo and as a
# user with sudo; a second run changes nothing and succeeds.
set -eu

packages="g++ clang libclang-rt-dev cmake make qt6-base-dev qt6-translations-l10n libgtest-dev libgmock-dev \
libbenchmark-dev libeigen3-dev fonts-noto-cjk"

if [ "$(id -u)" = 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "install-deps.sh: run as root, or install sudo" >&2
  exit 1
fi

# Nothing to do when every package is there already: no list update, no
# password asked.
missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
