#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer, UBSan) and runs
# each for a bounded time, a few at once. Fails when a target finds a crash, a leak, a hang
# or a sanitizer report; the input that did it is kept under <build>/artifacts/<target>/.
#
#   tools/fuzz-run.sh [-b BUILD_DIR] [-s SECONDS] [-j PARALLEL] [-c CORPUS_DIR] [-k] [TARGET...]
#     -b  build folder (default build/ci-fuzz)
#     -s  seconds per target (default 15)
#     -j  targets run at once (default 4)
#     -c  where the corpora grow, one folder per target (default <build>/corpus)
#     -k  keep what is in the corpus folders; without it each run starts from the seeds
#   TARGET: names of fuzz/<name>.cpp; all of them by default.
# The committed seeds of fuzz/corpus/<target>/ are read, never written.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=15
parallel=4
build=build/ci-fuzz
corpus_root=
keep=0
while getopts "b:s:j:c:k" option; do
  case $option in
    b) build=$OPTARG ;;
    s) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    c) corpus_root=$OPTARG ;;
    k) keep=1 ;;
    *) sed -n '5,12p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
corpus_root=${corpus_root:-$build/corpus}

if (($#)); then
  targets=("$@")
else
  targets=()
  for source in fuzz/*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

echo "== build $build"
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

logs=$build/logs
mkdir -p "$logs"

run_target() {
  local target=$1
  local corpus=$corpus_root/$target artifacts=$build/artifacts/$target/ status
  rm -f "$logs/$target.status"
  ((keep)) || rm -rf "$corpus"
  mkdir -p "$corpus" "$artifacts"
  # Standard output is closed: the readers' diagnostic lines would drown the report.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/fuzz_$target" "$corpus" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="$artifacts" >"$logs/$target.log" 2>&1 && status=0 || status=$?
  echo "$status" >"$logs/$target.status"
}

# One line per target: executions, coverage (edges and features) and corpus size.
summary() {
  local target=$1 status=$2 log=$logs/$1.log
  local runs cov
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[^ ]+' "$log" | tail -1 || true)
  printf '%-14s %-6s runs: %-10s %s\n' "$target" "$status" "${runs:-?}" "${cov:-no coverage line}"
}

echo "== fuzz ${#targets[@]} targets, ${seconds}s each, $parallel at once"
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= parallel)); do
    wait -n || true
  done
  run_target "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  if [[ $(cat "$logs/$target.status" 2>/dev/null) == 0 ]]; then
    summary "$target" ok
  else
    summary "$target" FAILED
    failed=1
  fi
done

if ((failed)); then
  for target in "${targets[@]}"; do
    if grep -Eq '^==[0-9]+==|^SUMMARY:|deadly signal|Test unit written' "$logs/$target.log"; then
      echo "== $target: $logs/$target.log"
      grep -E -A40 '^==[0-9]+==ERROR|runtime error|deadly signal|ALARM' "$logs/$target.log" | head -60 || true
      grep -E 'Test unit written' "$logs/$target.log" || true
    fi
  done
  exit 1
fi
