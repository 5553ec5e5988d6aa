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
tests=(--output-on-failure -j "$(nproc)")
if [ "${SANITIZE:-0}" = 1 ]; then
  # The leak checker's stop of all threads at exit can crash on its own
  # ("Tracer caught signal 11") after a test has passed: about one run in ten
  # of a window test here, now and then twice in a row. A test runs up to
  # three times before it counts as failed.
  tests+=(--repeat until-pass:3)
fi
ctest --test-dir "$build" "${tests[@]}"
