#!/usr/bin/env bash
# Installs what is missing, builds, starts the local skills server with a demo
# database, and opens tamreen against it. The server stops when the program ends.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tools/setup.sh
source "$root/tools/setup.sh"
tamreen_install
tamreen_build "$root" "$root/build"

bin="$root/build/bin"
args=()
if [[ -x "$bin/tamreen-server" ]]; then
  data="$root/build/demo"
  mkdir -p "$data"
  db="$data/tamreen.db"
  # Fresh random passwords for the demo students at every start, printed here.
  "$bin/tamreen-server" demo --db "$db"
  rm -f "$data/port"
  "$bin/tamreen-server" serve --db "$db" --listen 127.0.0.1:8080 --fallback-free-port \
      --port-file "$data/port" --access-log "$data/access.log" >"$data/server.log" 2>&1 &
  server=$!
  trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
  trap 'kill ${app:-} 2>/dev/null; exit 130' INT TERM
  for _ in $(seq 100); do [[ -s "$data/port" ]] && break; sleep 0.1; done
  [[ -s "$data/port" ]] || { echo "the skills server did not start; see $data/server.log"; exit 1; }
  args=(--server-base "http://127.0.0.1:$(cat "$data/port")/")
  echo "Skills server on ${args[1]} (log: $data/server.log)"
fi
# In the background and waited for, so that a signal to this script still runs the
# clean-up above and stops the server.
"$bin/tamreen" "${args[@]}" &
app=$!
wait $app
