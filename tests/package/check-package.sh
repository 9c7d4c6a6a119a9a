#!/usr/bin/env bash
# Checks the workstation package that scripts/package.sh builds:
# - its control data: name, version, the database client at the version whose interface the
#   program calls, never the server;
# - its files: what a workstation needs, with Debian's copyright file and changelog, nothing of
#   the build tree, no demo generator; the changelog's latest entry is this version;
# - that `apt-get install --no-install-recommends` gives a program that starts: every library
#   the program needs, and what it opens at run time (the client library, the Qt plugins of the
#   X11 desktop, the pictures and the printers, each with its own libraries) and a font, belong
#   to packages that its Depends pull in through Depends and Pre-Depends alone, never through
#   Recommends. Resolved on this machine, which has the program's run-time packages installed;
# - lintian: no error and no warning, but the missing manual page of valorama.
#   check-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
deb=$build/valorama_${version}_amd64.deb
fail() {
  echo "FAIL: $*"
  exit 1
}
[ -f "$deb" ] || fail "$deb não existe (bash scripts/package.sh)"
command -v lintian >/dev/null || fail "lintian não está instalado (bash scripts/setup.sh)"

info=$(dpkg-deb -I "$deb")
grep -qx ' Package: valorama' <<<"$info" || fail "nome do pacote"
grep -qx " Version: $version" <<<"$info" || fail "versão"
grep -qx ' Architecture: amd64' <<<"$info" || fail "arquitetura"
depends=$(dpkg-deb -f "$deb" Depends) || fail "sem Depends"
grep -qE '(^|, )libfbclient2 \(>= 3\.0\)(,|$)' <<<"$depends" || fail "Depends sem libfbclient2 (>= 3.0): $depends"
if grep -qE 'firebird3\.0-server' <<<"$depends"; then fail "o servidor não é dependência: $depends"; fi

expected="./usr/bin/valorama
./usr/share/applications/valorama.desktop
./usr/share/doc/valorama/README.md
./usr/share/doc/valorama/changelog.gz
./usr/share/doc/valorama/copyright
./usr/share/icons/hicolor/64x64/apps/valorama.png
./usr/share/man/man1/valorama.1.gz
./usr/share/valorama/background.jpg"
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)
[ "$files" = "$expected" ] || fail "arquivos do pacote:
$files"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
if grep -qE 'RPATH|RUNPATH' <<<"$(readelf -d "$tmp/root/usr/bin/valorama")"; then fail "valorama tem RPATH"; fi
zcat "$tmp/root/usr/share/doc/valorama/changelog.gz" >"$tmp/changelog"
logged=$(dpkg-parsechangelog -l "$tmp/changelog" -S Version) || fail "changelog ilegível"
[ "$logged" = "$version" ] || fail "a última entrada do changelog é $logged, o pacote é $version"

# The packages an install without Recommends brings: Depends and Pre-Depends, transitively; of
# alternatives the one installed here, as apt takes the first one it can.
closure=$(dpkg-query -W -f='${db:Status-Abbrev}\t${Package}\t${Provides}\t${Pre-Depends}, ${Depends}\n' |
  awk -F'\t' -v start="$depends" '
    function name(dep) { sub(/\(.*/, "", dep); gsub(/[ \t]/, "", dep); sub(/:.*/, "", dep); return dep }
    function pick(group,   n, alt, i, p) {
      n = split(group, alt, "|")
      for (i = 1; i <= n; i++) {
        p = name(alt[i])
        if (p in installed) return p
        if (p in provider) return provider[p]
      }
      return ""
    }
    function visit(deps,   n, group, i, p) {
      n = split(deps, group, ",")
      for (i = 1; i <= n; i++) {
        p = pick(group[i])
        if (p != "" && !(p in seen)) { seen[p] = 1; queue[++tail] = p }
      }
    }
    $1 ~ /^ii/ {
      installed[$2] = 1; deps[$2] = $4
      n = split($3, provided, ",")
      for (i = 1; i <= n; i++) { v = name(provided[i]); if (v != "" && !(v in provider)) provider[v] = $2 }
    }
    END { visit(start); for (head = 1; head <= tail; head++) visit(deps[queue[head]]); for (p in seen) print p }')
in_closure() { grep -qx "$1" <<<"$closure"; }

client=$(ldconfig -p | awk '$1 == "libfbclient.so.2" && /x86-64/ {print $NF}')
client=${client%%$'\n'*}
[ -n "$client" ] || fail "libfbclient.so.2 não está instalada nesta máquina (bash scripts/setup.sh)"
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
loaded=("$client" "$plugins/platforms/libqxcb.so"
  "$plugins/platforminputcontexts/libcomposeplatforminputcontextplugin.so"
  "$plugins/imageformats/libqjpeg.so" "$plugins/printsupport/libcupsprintersupport.so")
for f in "${loaded[@]}"; do [ -f "$f" ] || fail "$f não existe nesta máquina"; done
# Each file with the libraries it loads, as the dynamic loader finds them here.
needed=$(printf '%s\n' "${loaded[@]}")
for f in "$tmp/root/usr/bin/valorama" "${loaded[@]}"; do
  libraries=$(ldd "$f")
  if grep 'not found' <<<"$libraries"; then fail "$f: biblioteca não encontrada"; fi
  needed+=$'\n'$(awk '$2 == "=>" && $3 ~ /^\// {print $3} $1 ~ /^\// {print $1}' <<<"$libraries")
done
needed=$(sort -u <<<"$needed")
# dpkg records a library under /lib or /usr/lib, whichever its package ships; the loader may
# name either one (merged /usr).
other() { case $1 in /usr/*) echo "${1#/usr}" ;; *) echo "/usr$1" ;; esac; }
candidates=$(while read -r f; do
  r=$(realpath "$f")
  printf '%s\n%s\n%s\n%s\n' "$f" "$(other "$f")" "$r" "$(other "$r")"
done <<<"$needed" | sort -u)
declare -A owner=()
while IFS=$'\t' read -r pkgs path; do
  owner[$path]=${pkgs%%[:,]*}
done < <(xargs dpkg-query -S <<<"$candidates" 2>/dev/null | grep -v '^diversion' | sed 's/: \//\t\//')
while read -r f; do
  r=$(realpath "$f")
  pkg=""
  for c in "$f" "$(other "$f")" "$r" "$(other "$r")"; do
    if [ -n "${owner[$c]:-}" ]; then pkg=${owner[$c]} && break; fi
  done
  [ -n "$pkg" ] || fail "$f não é de nenhum pacote"
  in_closure "$pkg" || fail "$f é de $pkg, que as Depends de valorama não trazem sem Recommends"
done <<<"$needed"
# Qt draws text with what fontconfig finds: some font must come with the dependencies.
fonts=$(xargs dpkg-query -L <<<"$closure" 2>/dev/null | grep -cE '^/usr/share/fonts/.*\.(ttf|otf)$' || true)
[ "$fonts" -gt 0 ] || fail "nenhuma fonte vem com as Depends de valorama sem Recommends"


# Debian's own checker. The manual page of valorama comes with its command-line mode.
lint=$(lintian --fail-on none "$deb" 2>"$tmp/lintian.err") || fail "lintian falhou: $(cat "$tmp/lintian.err")"
bad=$(grep -E '^[EW]: ' <<<"$lint" || true)
[ -z "$bad" ] || fail "lintian:
$bad"

echo "ok: $deb"
echo "Depends: $depends"
echo "$(wc -l <<<"$needed") bibliotecas e plugins, de $(wc -l <<<"$closure") pacotes trazidos pelas Depends sem Recommends"
