#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster for the tests.
#   cluster.sh start DIR   makes DIR with DIR/uri (the admin URI) and DIR/port; the
#                          cluster listens on a Unix socket and on a free loopback port
#   cluster.sh stop DIR    stops it and removes DIR and the cluster's own folder
#   cluster.sh restart DIR [SECONDS]
#                          fast shutdown, SECONDS (default 0) down, and start again on the
#                          same port (fault tests)
# As root the server runs as the unprivileged user postgres (initdb refuses root). DIR
# may lie where postgres cannot go (a clone in a home folder of mode 0700), so the data,
# the socket and the logs live in a private folder of the cluster's own under the
# temporary folder, owned by the user the server runs as; DIR/home names it.
# Role "tamreen" is the superuser, trusted on the socket and on loopback; role
# "district" needs its password (scram) over TCP, to try PGPASSWORD.
set -euo pipefail
cmd=${1:?start, stop or restart}
dir=${2:?the cluster folder}
bin=/usr/lib/postgresql/15/bin
as_owner=()
if [[ $(id -u) -eq 0 ]]; then as_owner=(runuser -u postgres --); fi

# The cluster's own folder, as recorded by start (empty when there is none).
home=
if [[ -f $dir/home ]]; then home=$(<"$dir/home"); fi
pg_ctl() { "${as_owner[@]}" "$bin/pg_ctl" -D "$home/data" "$@"; }

# Stops a cluster left running in DIR, and removes its folder and DIR.
remove_cluster() {
  if [[ -n $home && -f $home/data/postmaster.pid ]]; then pg_ctl -m immediate -w -t 60 stop >/dev/null 2>&1 || true; fi
  # Only a folder this script made is removed.
  if [[ -n $home && -d $home && $(basename "$home") == tamreen-pg.* ]]; then rm -rf "$home"; fi
  rm -rf "$dir"
}

case $cmd in
start)
  [[ -x $bin/initdb ]] || { echo "PostgreSQL 15 is not installed ($bin/initdb): apt-get install postgresql" >&2; exit 1; }
  remove_cluster
  mkdir -p "$dir"
  parent=${TMPDIR:-/tmp}
  # A TMPDIR inside a private home folder is no place for postgres either.
  if ! "${as_owner[@]}" test -x "$parent"; then parent=/tmp; fi
  home=$(mktemp -d "$parent/tamreen-pg.XXXXXXXX")
  echo "$home" >"$dir/home"
  if [[ $(id -u) -eq 0 ]]; then chown postgres: "$home"; fi
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  "${as_owner[@]}" "$bin/initdb" -D "$home/data" -U tamreen -E UTF8 --locale=C -A trust >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  "${as_owner[@]}" tee "$home/data/pg_hba.conf" >/dev/null <<HBA
local all all trust
host all tamreen 127.0.0.1/32 trust
host all all 127.0.0.1/32 scram-sha-256
HBA
  "${as_owner[@]}" tee -a "$home/data/postgresql.conf" >/dev/null <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$home'
max_connections = 400
shared_buffers = 64MB
log_min_messages = warning
CONF
  echo "$port" >"$dir/port"
  pg_ctl -l "$home/server.log" -w -t 60 start >/dev/null || { cat "$home/server.log" >&2; exit 1; }
  uri="postgresql://tamreen@/postgres?host=$home&port=$port"
  "$bin/psql" -q -v ON_ERROR_STOP=1 "$uri" -c "CREATE ROLE district LOGIN CREATEDB PASSWORD 'district-pass'"
  echo "$uri" >"$dir/uri"
  echo "PostgreSQL on $uri"
  ;;
stop)
  remove_cluster
  ;;
restart)
  [[ -n $home ]] || { echo "no cluster in $dir" >&2; exit 1; }
  # From a folder the server's user may enter: the test's own may be private.
  cd "$home"
  pg_ctl -m fast -w -t 60 stop >/dev/null
  sleep "${3:-0}"
  # Once more after a moment when the first start fails (a busy machine), then say why.
  pg_ctl -l "$home/server.log" -w -t 60 start >/dev/null ||
    { sleep 2; pg_ctl -l "$home/server.log" -w -t 60 start >/dev/null; } ||
    { tail -n 20 "$home/server.log" >&2; exit 1; }
  ;;
*)
  echo "usage: cluster.sh start|stop|restart DIR" >&2
  exit 2
  ;;
esac
