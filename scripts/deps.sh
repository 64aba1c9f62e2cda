#!/usr/bin/env bash
# Installs the Debian packages Touchline builds, runs and tests with.
#   scripts/deps.sh        what make build / run / test need
#   scripts/deps.sh fuzz   also clang and its libFuzzer runtime (make fuzz)
# As root the missing ones are installed with apt-get; otherwise the exact command
# is printed and the script stops with code 1.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build pkg-config make
  # runtime libraries
  libsdl2-dev libepoxy-dev libbullet-dev libsqlite3-dev
  libstb-dev libglm-dev nlohmann-json3-dev libcli11-dev
  # fonts the UI draws with
  fonts-dejavu-core
  # tests (GoogleTest) and the micro benchmarks (Google Benchmark)
  libgtest-dev libbenchmark-dev
  # windowed checks and screenshots without a display: the tests start Xvfb themselves,
  # Mesa draws in software
  xvfb libgl1-mesa-dri
  # the reference reader and writer of the competition save files (the round-trip tests)
  mono-mcs mono-runtime
)
if [ "${1:-}" = fuzz ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "deps: missing Debian packages. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
