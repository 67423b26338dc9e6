#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster for the tests.
#   cluster.sh start DIR   initdb into DIR/data, listen on a Unix socket in DIR and on a
#                          free loopback port; writes DIR/uri (the admin URI) and DIR/port
#   cluster.sh stop DIR    stops it and removes DIR
#   cluster.sh restart DIR [SECONDS]
#                          fast shutdown, SECONDS (default 0) down, and start again on the
#                          same port (fault tests)
# As root the server runs as the unprivileged user postgres (initdb refuses root).
# Role "tamreen" is the superuser, trusted on the socket and on loopback; role
# "district" needs its password (scram) over TCP, to try PGPASSWORD.
set -euo pipefail
cmd=${1:?start, stop or restart}
dir=${2:?the cluster folder}
bin=/usr/lib/postgresql/15/bin
as_owner=()
if [[ $(id -u) -eq 0 ]]; then as_owner=(runuser -u postgres --); fi

pg_ctl() { "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" "$@"; }

case $cmd in
start)
  [[ -x $bin/initdb ]] || { echo "PostgreSQL 15 is not installed ($bin/initdb): apt-get install postgresql" >&2; exit 1; }
  if [[ -f $dir/data/postmaster.pid ]]; then pg_ctl -m immediate -w stop >/dev/null 2>&1 || true; fi
  rm -rf "$dir"
  mkdir -p "$dir"
  if [[ $(id -u) -eq 0 ]]; then chown postgres "$dir"; fi
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  "${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U tamreen -E UTF8 --locale=C -A trust >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  cat >"$dir/data/pg_hba.conf" <<HBA
local all all trust
host all tamreen 127.0.0.1/32 trust
host all all 127.0.0.1/32 scram-sha-256
HBA
  cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$dir'
max_connections = 400
shared_buffers = 64MB
log_min_messages = warning
CONF
  echo "$port" >"$dir/port"
  pg_ctl -l "$dir/server.log" -w -t 60 start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  uri="postgresql://tamreen@/postgres?host=$dir&port=$port"
  "$bin/psql" -q -v ON_ERROR_STOP=1 "$uri" -c "CREATE ROLE district LOGIN CREATEDB PASSWORD 'district-pass'"
  echo "$uri" >"$dir/uri"
  echo "PostgreSQL on $uri"
  ;;
stop)
  if [[ -f $dir/data/postmaster.pid ]]; then pg_ctl -m immediate -w -t 60 stop >/dev/null 2>&1 || true; fi
  rm -rf "$dir"
  ;;
restart)
  pg_ctl -m fast -w -t 60 stop >/dev/null
  sleep "${3:-0}"
  pg_ctl -l "$dir/server.log" -w -t 60 start >/dev/null
  ;;
*)
  echo "usage: cluster.sh start|stop|restart DIR" >&2
  exit 2
  ;;
esac
