#!/usr/bin/env bash
# Installs what is missing, checks the format, builds, and runs every test: once plain (warnings are
# errors), once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

echo "== format"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

run_suite() {
  local dir=$1; shift
  echo "== build $dir"
  cmake -S . -B "$dir" -G Ninja -DOMBRELUNE_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== test $dir"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
}

run_suite build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build/ci-asan -DCMAKE_BUILD_TYPE=Debug -DOMBRELUNE_SANITIZE=ON -DOMBRELUNE_BENCHMARKS=OFF

# Every reader of outside data under libFuzzer, 15 s a target (tools/fuzz-long.sh runs longer).
./tools/fuzz-run.sh -s 15
