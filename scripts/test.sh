#!/usr/bin/env bash
# Sets everything up and runs all tests: installs, builds, starts the Firebird fixture, runs
# CTest, and stops the fixture whatever happens. SANITIZE=1 builds with ASan/UBSan.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
bash "$here/setup.sh"
extra=()
build=$repo/build
if [ "${SANITIZE:-0}" = 1 ]; then
  extra+=(-DVALORAMA_SANITIZE=ON)
  build=$repo/build-sanitize
fi
# The fuzz targets need clang's libFuzzer: a build of their own, replayed by the main test run.
bash "$here/build-fuzz.sh"
BUILD_DIR=$build bash "$here/build.sh" "${extra[@]}" -DVALORAMA_FUZZ_DIR="$repo/build-fuzz/fuzz"
# The workstation package, which the test run checks.
(cd "$build" && cpack -G DEB -B "$build" >/dev/null && rm -rf "$build/_CPack_Packages")
bash "$here/fixture.sh" start
trap 'bash "$here/fixture.sh" stop' EXIT
cd "$build"
ctest --output-on-failure --timeout 900 "$@"
