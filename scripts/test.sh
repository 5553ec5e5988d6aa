#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
# BUILD_DIR chooses the build folder; SANITIZE=1 builds with ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build="${BUILD_DIR:-build}"
flags=()
if [ "${SANITIZE:-0}" = 1 ]; then
  flags+=(-DPLICORAMA_SANITIZE=ON -DPLICORAMA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S . -B "$build" "${flags[@]}" > /dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
