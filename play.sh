#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
if [[ ! -x build/release/ombrelune ]]; then
  echo "The game is not playable yet: the window is not built."
  exit 0
fi
# The game reads its data relative to the folder it starts in.
cd build/release/run
exec ../ombrelune
