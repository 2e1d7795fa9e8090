#!/usr/bin/env bash
# Runs the fuzz targets for as long as asked, four at once, and keeps what they learn:
# the corpora grow in build/fuzz-long/corpus/<target>/ from one run to the next. It builds
# in its own folder, so the bounded runs of test.sh never relink a binary it is running.
#
#   tools/fuzz-long.sh [MINUTES] [TARGET...]    (default: 10 minutes, every target)
# A finding is kept under build/fuzz-long/artifacts/<target>/ and fails the run; the last
# lines give each target's executions and coverage.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-10}
[[ $minutes =~ ^[0-9]+$ ]] || { sed -n '6,8p' "$0" >&2; exit 2; }
(($#)) && shift
exec tools/fuzz-run.sh -s $((minutes * 60)) -j 4 -b build/fuzz-long -k "$@"
