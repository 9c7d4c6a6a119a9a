#!/usr/bin/env bash
# Runs a fuzz target as the test run does, the same way every time: the committed corpus and every
# input that ever failed (fuzz/regressions), then a fixed number of mutations from a fixed seed.
# New inputs go to a scratch folder, never into the repository.
#   run-fixed.sh <target binary> <runs>
set -euo pipefail
target=$1
runs=$2
name=$(basename "$target")
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$target" ]; then
  echo "O alvo de fuzzing $target não foi compilado (veja a saída de scripts/test.sh)." >&2
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$target" -seed=1 -runs="$runs" -rss_limit_mb=2048 -artifact_prefix="$PWD/$name-" \
  "$scratch" "$here/corpus/$name" "$here/regressions/$name"
