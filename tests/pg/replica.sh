#!/usr/bin/env bash
# A throwaway primary with a synchronous standby (PostgreSQL's own streaming
# replication), for the failover test.
#   replica.sh start DIR          primary and standby on free loopback ports; writes
#                                 DIR/primary_port, DIR/standby_port and DIR/uri, the
#                                 multi-host URI the servers use
#   replica.sh kill-primary DIR   SIGKILL to the primary and all its processes, as a lost machine
#   replica.sh promote DIR        the standby becomes the primary (and stops waiting
#                                 for a standby of its own)
#   replica.sh restore DIR        a base backup of the new primary restored into a third
#                                 cluster; writes DIR/restore_port
#   replica.sh stop DIR           stops both and removes everything
# The clusters live in a private folder of their own under the temporary folder, owned
# by the user the server runs as (postgres when we are root: initdb refuses root), so
# whatever the permissions of the folders above DIR, the server can reach its files.
set -euo pipefail
cmd=${1:?start, kill-primary, promote or stop}
dir=${2:?the folder for the ports and the URI}
bin=/usr/lib/postgresql/15/bin
as_owner=()
if [[ $(id -u) -eq 0 ]]; then as_owner=(runuser -u postgres --); fi

root() { cat "$dir/root"; }
pg_ctl() { local data=$1; shift; "${as_owner[@]}" "$bin/pg_ctl" -D "$data" "$@"; }
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

case $cmd in
start)
  [[ -x $bin/initdb ]] || { echo "PostgreSQL 15 is not installed ($bin/initdb): apt-get install postgresql" >&2; exit 1; }
  "$0" stop "$dir" 2>/dev/null || true
  mkdir -p "$dir"
  top=$(mktemp -d "${TMPDIR:-/tmp}/tamreen-replica.XXXXXX")
  if [[ $(id -u) -eq 0 ]]; then chown postgres "$top"; fi
  chmod 0700 "$top"
  echo "$top" >"$dir/root"
  primary_port=$(free_port)
  standby_port=$(free_port)
  while [[ $standby_port == "$primary_port" ]]; do standby_port=$(free_port); done

  "${as_owner[@]}" "$bin/initdb" -D "$top/primary" -U tamreen -E UTF8 --locale=C -A trust >"$top/initdb.log" 2>&1 \
    || { cat "$top/initdb.log" >&2; exit 1; }
  cat >"$top/pg_hba.conf" <<HBA
local all all trust
local replication all trust
host all tamreen 127.0.0.1/32 trust
host replication tamreen 127.0.0.1/32 trust
HBA
  "${as_owner[@]}" cp "$top/pg_hba.conf" "$top/primary/pg_hba.conf"
  "${as_owner[@]}" tee -a "$top/primary/postgresql.conf" >/dev/null <<CONF
listen_addresses = '127.0.0.1'
port = $primary_port
unix_socket_directories = '$top'
max_connections = 200
shared_buffers = 32MB
wal_level = replica
max_wal_senders = 4
synchronous_standby_names = '*'
synchronous_commit = on
log_min_messages = warning
CONF
  pg_ctl "$top/primary" -l "$top/primary.log" -w -t 60 start >/dev/null || { cat "$top/primary.log" >&2; exit 1; }

  # The standby: a base backup of the primary that follows it (-R writes primary_conninfo).
  "${as_owner[@]}" "$bin/pg_basebackup" -h 127.0.0.1 -p "$primary_port" -U tamreen -D "$top/standby" -R -X stream -c fast \
    >"$top/basebackup.log" 2>&1 || { cat "$top/basebackup.log" >&2; exit 1; }
  "${as_owner[@]}" tee -a "$top/standby/postgresql.conf" >/dev/null <<CONF
port = $standby_port
primary_conninfo = 'host=127.0.0.1 port=$primary_port user=tamreen application_name=standby'
CONF
  pg_ctl "$top/standby" -l "$top/standby.log" -w -t 60 start >/dev/null || { cat "$top/standby.log" >&2; exit 1; }

  # Wait until the standby streams synchronously: before that, commits on the primary wait.
  for _ in $(seq 1 120); do
    state=$("$bin/psql" -qtA "postgresql://tamreen@127.0.0.1:$primary_port/postgres" \
      -c "SELECT sync_state FROM pg_stat_replication" 2>/dev/null || true)
    [[ $state == sync ]] && break
    sleep 0.5
  done
  [[ ${state:-} == sync ]] || { echo "the standby never became synchronous (state '${state:-}')" >&2; cat "$top/standby.log" >&2; exit 1; }

  echo "$primary_port" >"$dir/primary_port"
  echo "$standby_port" >"$dir/standby_port"
  echo "postgresql://tamreen@127.0.0.1:$primary_port,127.0.0.1:$standby_port/postgres?target_session_attrs=read-write&connect_timeout=2" >"$dir/uri"
  echo "primary on $primary_port, synchronous standby on $standby_port"
  ;;
kill-primary)
  # The machine is gone: the postmaster and every backend and WAL sender with it (a
  # killed postmaster alone leaves its backends serving the connections they have).
  pid=$(head -n 1 "$(root)/primary/postmaster.pid")
  kill -STOP "$pid"
  pkill -KILL -P "$pid" || true
  kill -KILL "$pid"
  ;;
promote)
  pg_ctl "$(root)/standby" -w -t 60 promote >/dev/null
  # The new primary has no standby of its own yet: left asking for a synchronous one,
  # every commit would wait for ever. Until the old primary is back as its standby,
  # commits are acknowledged on it alone.
  "$bin/psql" -qtA "postgresql://tamreen@127.0.0.1:$(cat "$dir/standby_port")/postgres" \
    -c "ALTER SYSTEM SET synchronous_standby_names = ''" -c "SELECT pg_reload_conf()" >/dev/null
  ;;
restore)
  # A base backup of the (new) primary, restored into a cluster of its own, the way a
  # district tries its backups.
  top=$(root)
  "${as_owner[@]}" "$bin/pg_basebackup" -h 127.0.0.1 -p "$(cat "$dir/standby_port")" -U tamreen \
    -D "$top/backup" -Ft -z -X stream -c fast >"$top/backup.log" 2>&1 || { cat "$top/backup.log" >&2; exit 1; }
  "${as_owner[@]}" mkdir -m 0700 "$top/restored"
  "${as_owner[@]}" tar -xzf "$top/backup/base.tar.gz" -C "$top/restored"
  "${as_owner[@]}" tar -xzf "$top/backup/pg_wal.tar.gz" -C "$top/restored/pg_wal"
  "${as_owner[@]}" rm -f "$top/restored/standby.signal"
  restore_port=$(free_port)
  pg_ctl "$top/restored" -l "$top/restored.log" -w -t 60 \
    -o "-p $restore_port -c listen_addresses=127.0.0.1 -c synchronous_standby_names=''" start >/dev/null \
    || { cat "$top/restored.log" >&2; exit 1; }
  echo "$restore_port" >"$dir/restore_port"
  ;;
stop)
  [[ -f $dir/root ]] || exit 0
  top=$(root)
  for data in "$top/restored" "$top/standby" "$top/primary"; do
    if [[ -f $data/postmaster.pid ]]; then pg_ctl "$data" -m immediate -w -t 60 stop >/dev/null 2>&1 || true; fi
  done
  rm -rf "$top"
  rm -f "$dir/root" "$dir/uri" "$dir/primary_port" "$dir/standby_port" "$dir/restore_port"
  ;;
*)
  echo "usage: replica.sh start|kill-primary|promote|restore|stop DIR" >&2
  exit 2
  ;;
esac
