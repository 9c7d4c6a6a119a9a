#!/usr/bin/env bash
# Tries the installed package as a workstation would (after
# `apt-get install ./build/valorama_*.deb`): a Firebird server with the suite (the project's
# fixture on 127.0.0.1:3057), QUINTORA.INI in ~/.config/quintora naming it, the installed
# program started under Xvfb and its login screen saved to build/package-login.png; then
# `apt-get remove valorama` must leave none of the package's files behind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
shot=$repo/build/package-login.png
[ -x /usr/bin/valorama ] || { echo "o pacote não está instalado" >&2; exit 1; }
bash "$here/fixture.sh" start
trap 'bash "$here/fixture.sh" stop' EXIT
config=${XDG_CONFIG_HOME:-$HOME/.config}/quintora
mkdir -p "$config"
printf '%-48s %s\r\n' "IP DO SERVIDOR CENTRAL.........................:" "127.0.0.1/3057" > "$config/QUINTORA.INI"
rm -f "$shot"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
  /usr/bin/valorama & pid=\$!
  for _ in \$(seq 1 50); do xdotool search --name 'QUINTORA - Relat' >/dev/null 2>&1 && break; sleep 0.2; done
  sleep 2
  import -window root '$shot'
  kill -0 \$pid || { echo 'o programa terminou antes da tela de login' >&2; exit 1; }
  kill -TERM \$pid; wait \$pid"
test -s "$shot"
echo "Tela de login do programa instalado: $shot"
files=$(dpkg -L valorama | while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done)
apt-get remove -y -qq valorama >/dev/null
left=$(for f in $files; do if [ -e "$f" ]; then echo "$f"; fi; done)
[ -z "$left" ] || { echo "ficaram arquivos do pacote: $left" >&2; exit 1; }
echo "apt-get remove valorama: nenhum arquivo do pacote ficou ($(echo "$files" | wc -l) removidos)."
