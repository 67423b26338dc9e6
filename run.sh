#!/usr/bin/env bash
# Installs what running needs and the machine lacks, builds the program and the
# server, starts the local skills server with a demo database, and opens tamreen
# against it. The server stops when the program ends.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tools/setup.sh
source "$root/tools/setup.sh"
tamreen_install run

build=$root/build
configure=()
# A first start builds no tests; a tree that test.sh configured keeps them.
[[ -f $build/CMakeCache.txt ]] || configure=(-DTAMREEN_BUILD_TESTS=OFF)
echo "Building tamreen and tamreen-server in $build (log: $build/build.log)"
mkdir -p "$build"
if ! tamreen_build "$root" "$build" "${configure[@]}" -- tamreen tamreen-server >"$build/build.log" 2>&1; then
  tail -n 30 "$build/build.log"
  echo "The build failed; the whole log is $build/build.log"
  exit 1
fi

tamreen_runtime_folder

bin="$build/bin"
data="$build/demo"
mkdir -p "$data"
db="$data/tamreen.db"
# The demo accounts' passwords are made once for this database and kept beside it
# (readable by you only), so a remembered password works at the next start too.
"$bin/tamreen-server" demo --db "$db"
rm -f "$data/port"
"$bin/tamreen-server" serve --db "$db" --listen 127.0.0.1:8080 --fallback-free-port \
    --port-file "$data/port" --access-log "$data/access.log" >"$data/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
trap 'kill ${app:-} 2>/dev/null; exit 130' INT TERM
for _ in $(seq 100); do [[ -s "$data/port" ]] && break; sleep 0.1; done
[[ -s "$data/port" ]] || { echo "The skills server did not start; see $data/server.log"; exit 1; }
base="http://127.0.0.1:$(cat "$data/port")/"
echo "Skills server on $base (teacher's report: ${base}report/; log: $data/server.log)"
# In the background and waited for, so that a signal to this script still runs the
# clean-up above and stops the server.
"$bin/tamreen" --server-base "$base" &
app=$!
wait $app
