#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBRELUNE_BENCHMARKS=OFF >/dev/null
# Only the game and its run folder: the tests are ./test.sh's.
cmake --build build/release -j "$(nproc)" --target ombrelune run_folder
# The game reads its data relative to the folder it starts in.
cd build/release/run
exec ../ombrelune
