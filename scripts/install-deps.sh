#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Does nothing when all of them are present already.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev
  # window toolkit, OpenGL and JPEG
  qt6-base-dev libqt6opengl6-dev libgl-dev libgl1-mesa-dri libglx-mesa0 libjpeg62-turbo-dev
  # headless display for the GL tests, and fonts so widgets show text
  xvfb xauth fontconfig fonts-dejavu-core
  # clicks the real program's splash in its start-up test
  xdotool
  # a real OBJ reader for the export tests
  assimp-utils
  # OpenMesh's subdivider, the yardstick of the Catmull-Clark benchmark only
  libopenmesh-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
