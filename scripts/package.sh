#!/usr/bin/env bash
# Builds the workstation package build/valorama_<version>_amd64.deb (CPack's DEB generator):
# the program, the background picture, the desktop entry and icon, the README, the copyright
# file and the changelog; the demo generator stays in the build tree. Its dependencies are
# worked out from the binaries, plus the database client.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
bash "$here/setup.sh"
bash "$here/build.sh"
cd "$repo/build"
cpack -G DEB -B "$repo/build" >/dev/null 2>&1 || { echo "cpack falhou" >&2; cpack -G DEB -B "$repo/build"; exit 1; }
rm -rf "$repo/build/_CPack_Packages"
ls "$repo"/build/valorama_*_amd64.deb
