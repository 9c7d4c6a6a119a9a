#!/usr/bin/env bash
# Exploratory fuzzing, on demand: each target runs for SECONDS (default 600) from a clock seed,
# starting from the committed corpus. An input that makes a target fail is written to
# fuzz/regressions/<target>/: commit it, and the test run replays it from then on.
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
seconds=${1:-600}
bash "$here/setup.sh"
bash "$here/build-fuzz.sh"
status=0
for name in fuzz_suiteconfiguration fuzz_credentialencoding; do
  scratch=$(mktemp -d)
  echo "== $name, $seconds s"
  "$repo/build-fuzz/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -artifact_prefix="$repo/fuzz/regressions/$name/" "$scratch" "$repo/fuzz/corpus/$name" \
    "$repo/fuzz/regressions/$name" || status=1
  rm -rf "$scratch"
done
exit $status
