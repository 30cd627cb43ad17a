#!/usr/bin/env bash
# Installs the Debian packages Wildhaul needs, only those that are missing.
# Sourced by tools/play and tools/test.
set -euo pipefail

WH_PACKAGES=(cmake g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev libsdl2-dev libimgui-dev libgl-dev libgl1-mesa-dri
  nlohmann-json3-dev libglm-dev libsqlite3-dev xvfb xauth ccache fonts-dejavu-core)

wh_install_deps() {
  local missing=()
  for p in "${WH_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Wildhaul needs these Debian packages. Run:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

wh_jobs() { nproc 2>/dev/null || echo 2; }
