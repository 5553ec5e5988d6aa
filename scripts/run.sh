#!/usr/bin/env bash
# Installs what is missing, builds the program and starts Plicorama.
# BUILD_DIR chooses the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build="${BUILD_DIR:-build}"
cmake -S . -B "$build" > /dev/null
cmake --build "$build" -j "$(nproc)" --target plicorama
exec "$build/app/plicorama" "$@"
