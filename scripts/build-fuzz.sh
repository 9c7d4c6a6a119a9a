#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/. A target that cannot be built is an
# error with the compiler's and linker's own words, never a silent skip.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
log=$repo/build-fuzz.log
if ! { CXX=clang++ CC=clang cmake -S "$repo" -B "$repo/build-fuzz" -DVALORAMA_FUZZ=ON \
       && cmake --build "$repo/build-fuzz" -j"$(nproc)"; } >"$log" 2>&1; then
  grep -E 'error|Error|undefined reference|cannot find' "$log" | head -20 >&2 || tail -20 "$log" >&2
  echo "Os alvos de fuzzing não puderam ser compilados (clang com libFuzzer: pacotes clang e" >&2
  echo "libclang-rt-14-dev). Saída completa em $log." >&2
  exit 1
fi
