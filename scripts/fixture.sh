#!/usr/bin/env bash
# A private Firebird 3 server for the tests and the multi-workstation demo:
# its own root, port, security database and aliases; no systemd.
#   fixture.sh start | stop | status | env | kill
# VALORAMA_FIXTURE_DIR (default: <repo>/.fixture) and VALORAMA_FIXTURE_PORT (default 3057).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
D=${VALORAMA_FIXTURE_DIR:-$repo/.fixture}
PORT=${VALORAMA_FIXTURE_PORT:-3057}
. "$here/firebird-root.sh"
export FIREBIRD=$D/root FIREBIRD_LOCK=$D/lock FIREBIRD_TMP=$D/lock

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; }

# The sockets listening on the port, from /proc alone (no ss or lsof on a bare machine).
port_inodes() {
  local hex; hex=$(printf '%04X' "$PORT")
  awk -v p=":$hex" '$4 == "0A" && substr($2, length($2) - 4) == p { print $10 }' \
    /proc/net/tcp /proc/net/tcp6 2>/dev/null
}
# The process holding one of them (for the message about a busy port).
port_owner() {
  local inode fd
  for inode in $(port_inodes); do
    fd=$(find /proc/[0-9]*/fd -lname "socket:\[$inode\]" -print -quit 2>/dev/null) || true
    [ -n "$fd" ] && { fd=${fd#/proc/}; echo "${fd%%/*}"; return 0; }
  done
}
# Whether that process listens on the port.
listens() { # pid
  local inode
  for inode in $(port_inodes); do
    [ -n "$(find "/proc/$1/fd" -lname "socket:\[$inode\]" -print -quit 2>/dev/null)" ] && return 0
  done
  return 1
}

# Our server: the recorded process, still the Firebird server we started.
our_pid() {
  [ -f "$D/firebird.pid" ] || return 1
  local pid; pid=$(cat "$D/firebird.pid")
  kill -0 "$pid" 2>/dev/null || return 1
  [ "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" = "/usr/sbin/firebird " ] || return 1
  echo "$pid"
}
pid_alive() { our_pid >/dev/null; }
serving() { local pid; pid=$(our_pid) && listens "$pid"; }

describe() { # pid
  echo "$1 ($(tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | cut -c1-80))"
}

make_root() {
  mkdir -p "$D/lock" "$D/templates" "$D/data"
  fb_make_root "$D/root" "$PORT"
  fb_write_aliases "$D/root" "" "$D/data/main.fdb" "$D/data/interface.fdb"
  fb_make_security "$D/root"
}

create_db() { # file schema
  [ -f "$1" ] && return 0
  fb_create_database "127.0.0.1/$PORT:$1" "$2"
}

start() {
  if serving; then return 0; fi
  if [ -f "$D/firebird.pid" ]; then
    echo "fixture: servidor anterior parado ou sem resposta; reiniciando" >&2
    stop_server
  fi
  # Never a server of someone else's: the port must be free.
  local owner; owner=$(port_owner)
  if [ -n "$owner" ] || port_open; then
    echo "fixture: a porta $PORT já está em uso${owner:+ pelo processo $(describe "$owner")}" >&2
    exit 1
  fi
  make_root
  /usr/sbin/firebird > "$D/firebird.out" 2>&1 &
  echo $! > "$D/firebird.pid"
  for _ in $(seq 1 100); do serving && break; sleep 0.1; done
  serving || { echo "fixture: o servidor não abriu a porta $PORT" >&2; cat "$D/firebird.out" >&2; stop_server; exit 1; }
  create_db "$D/templates/main.fdb" "$repo/sql/main_schema.sql"
  create_db "$D/templates/interface.fdb" "$repo/sql/interface_schema.sql"
  [ -f "$D/data/main.fdb" ] || cp "$D/templates/main.fdb" "$D/data/main.fdb"
  [ -f "$D/data/interface.fdb" ] || cp "$D/templates/interface.fdb" "$D/data/interface.fdb"
}

stop_server() {
  local pid
  if pid=$(our_pid); then # only the server this fixture started, never a reused pid
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$D/firebird.pid"
}

case "${1:-}" in
  start) start ;;
  stop) stop_server ;;
  kill) if pid=$(our_pid); then kill -9 "$pid"; fi ;;  # a crash, for the fault tests
  status) if serving; then echo "running on 127.0.0.1:$PORT (pid $(cat "$D/firebird.pid"))"; else echo "stopped"; exit 1; fi ;;
  env) echo "VALORAMA_FIXTURE_DIR=$D VALORAMA_FIXTURE_PORT=$PORT" ;;
  *) echo "usage: $0 start|stop|status|env|kill" >&2; exit 2 ;;
esac
