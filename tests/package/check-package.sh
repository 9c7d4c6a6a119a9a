#!/usr/bin/env bash
# Checks the workstation package that scripts/package.sh builds: its control data (name,
# version, dependencies worked out from the binaries plus the database client, never the
# server) and its files (what a workstation needs, nothing of the build tree).
#   check-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
deb=$build/valorama_${version}_amd64.deb
[ -f "$deb" ] || { echo "FAIL: $deb não existe (bash scripts/package.sh)"; exit 1; }
fail() { echo "FAIL: $*"; exit 1; }

info=$(dpkg-deb -I "$deb")
grep -qx ' Package: valorama' <<<"$info" || fail "nome do pacote"; 
grep -qx " Version: $version" <<<"$info" || fail "versão"
grep -qx ' Architecture: amd64' <<<"$info" || fail "arquitetura"
depends=$(grep '^ Depends:' <<<"$info") || fail "sem Depends"
for dep in libfbclient2 libqt6widgets6 libqt6charts6 libqt6printsupport6 libc6; do
  grep -qE "(^|[ ,])$dep([ ,(]|$)" <<<"${depends#*:}" || fail "Depends sem $dep: $depends"
done
if grep -qE 'firebird3\.0-server([ ,]|$)' <<<"$depends"; then fail "o servidor não é dependência: $depends"; fi

expected="./usr/bin/valorama
./usr/bin/valorama-demogen
./usr/share/applications/valorama.desktop
./usr/share/doc/valorama/README.md
./usr/share/icons/hicolor/64x64/apps/valorama.png
./usr/share/valorama/background.jpg"
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)
[ "$files" = "$expected" ] || fail "arquivos do pacote:
$files"

# The binaries point at nothing of the build tree.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
for bin in "$tmp/usr/bin/valorama" "$tmp/usr/bin/valorama-demogen"; do
  if readelf -d "$bin" | grep -qE 'RPATH|RUNPATH'; then fail "$bin tem RPATH"; fi
done
echo "ok: $deb"
echo "$depends"
