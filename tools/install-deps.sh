#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and benchmarks need. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl-dev libgles-dev
  libbullet-dev librecast-dev libopenal-dev libcurl4-openssl-dev ca-certificates
  libstb-dev libglm-dev nlohmann-json3-dev libtomlplusplus-dev libcli11-dev
  libcpp-httplib-dev openssl fonts-dejavu-core xvfb xauth
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
