#!/usr/bin/env bash
# Shared by the figure scripts: packages, the Release build, loopback servers,
# the machine's context and the README's figure blocks.
set -euo pipefail

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$BENCH_DIR/.." && pwd)
BUILD=${BENCH_BUILD:-$ROOT/build-bench}
BIN=$BUILD/bin
README=$BENCH_DIR/README.md
RESULTS=$BUILD/bench-results
mkdir -p "$RESULTS"
# How this figure was made, for the README.
BENCH_COMMAND="bench/$(basename "$0")${*:+ $*}"

BENCH_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev libcurl4-openssl-dev
  libsodium-dev libsqlite3-dev libmicrohttpd-dev libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
  xvfb x11-utils fonts-noto-core kbruch wrk nginx-light time python3 sqlite3 curl iproute2)

bench_install() {
  local missing=()
  for p in "${BENCH_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

bench_build() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" --target bench_all -j"$(nproc)"
}

# Kills what this script started, by process id, when it ends.
BENCH_PIDS=()
BENCH_TMP=$(mktemp -d /tmp/tamreen-bench.XXXXXX)
chmod 755 "$BENCH_TMP" # nginx's workers run as another user
bench_cleanup() {
  local pid
  for pid in "${BENCH_PIDS[@]:-}"; do
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  done
  for pid in "${BENCH_PIDS[@]:-}"; do
    [[ -n "$pid" ]] && wait "$pid" 2>/dev/null || true
  done
  rm -rf "$BENCH_TMP"
}
trap bench_cleanup EXIT

# start_server DB NAME [OPTION...]: a tamreen-server on a free loopback port, with any
# further serve options; sets SERVER_PID and SERVER_PORT. Its access log goes to a file,
# as at a school.
start_server() {
  local db=$1 name=$2
  shift 2
  local portfile=$BENCH_TMP/$name.port
  rm -f "$portfile"
  "$BIN/tamreen-server" serve --db "$db" --listen 127.0.0.1:0 --port-file "$portfile" \
    --access-log "$BENCH_TMP/$name.access.log" "$@" >"$BENCH_TMP/$name.out" 2>&1 &
  SERVER_PID=$!
  BENCH_PIDS+=("$SERVER_PID")
  local i
  for i in $(seq 200); do
    [[ -s "$portfile" ]] && break
    sleep 0.05
  done
  [[ -s "$portfile" ]] || { echo "tamreen-server did not start:"; cat "$BENCH_TMP/$name.out"; exit 1; }
  SERVER_PORT=$(cat "$portfile")
}

# student_paths FILES N ACTIVE PASSWORD: the requests of ACTIVE of the N seeded students
# (s000000 on, bench_seed_students' names), spread over the whole table, one a line in
# FILEScounts.paths, FILESupload.paths and FILESlogin.paths; their names in STUDENT_NAMES.
student_paths() {
  local files=$1 n=$2 active=$3 password=$4 i idx name first k
  : >"${files}counts.paths"; : >"${files}upload.paths"; : >"${files}login.paths"
  STUDENT_NAMES=()
  for i in $(seq 0 $((active - 1))); do
    idx=$(( i * n / active )); name=$(printf 's%06d' "$idx")
    STUDENT_NAMES+=("$name")
    first=$(( idx % 2 == 0 ? 18 : 17 ))
    printf '/aaxx/p.php?&st_na=%s&password=%s\n/aaxx/k.php?&st_na=%s&password=%s\n' "$name" "$password" "$name" "$password" >>"${files}counts.paths"
    printf '/mmxx/login.php?&username=%s&password=%s\n' "$name" "$password" >>"${files}login.paths"
    for k in 0 1 2 3; do
      # Each upload a new verdict, as the program sends it: a fresh attempt id every time.
      printf '/mx/up%d.php?&username=%s&password=%s&st_na=%s&co0=%d&aid={aid}\n' $((first + k)) "$name" "$password" "$name" $((100 + k)) >>"${files}upload.paths"
      printf '/mx/kp%d.php?&username=%s&password=%s&st_na=%s&co0=%d&aid={aid}\n' $((first + k)) "$name" "$password" "$name" $((200 + k)) >>"${files}upload.paths"
    done
  done
}

# A free loopback port (the kernel's choice), for nginx.
free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

# start_nginx: nginx serving one small static file; sets NGINX_PORT and NGINX_PID.
# One worker per core and no access log: the ceiling of an HTTP server here.
start_nginx() {
  local dir=$BENCH_TMP/nginx
  mkdir -p "$dir/html" "$dir/tmp"
  printf 'OK\n' >"$dir/html/static.txt"
  NGINX_PORT=$(free_port)
  cat >"$dir/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $dir/nginx.pid;
error_log $dir/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $dir/tmp; proxy_temp_path $dir/tmp; fastcgi_temp_path $dir/tmp;
  uwsgi_temp_path $dir/tmp; scgi_temp_path $dir/tmp;
  keepalive_requests 1000000;
  server {
    listen 127.0.0.1:$NGINX_PORT;
    root $dir/html;
    default_type text/plain;
  }
}
CONF
  nginx -c "$dir/nginx.conf" -p "$dir" >"$dir/stderr.log" 2>&1 &
  NGINX_PID=$!
  BENCH_PIDS+=("$NGINX_PID")
  local i
  for i in $(seq 100); do
    curl -sf "http://127.0.0.1:$NGINX_PORT/static.txt" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "nginx did not start:"; cat "$dir/error.log"; exit 1
}

machine_context() {
  local model
  model=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'); nproc $(nproc); load average at start $(cut -d' ' -f1-3 /proc/loadavg); ${model}; $(uname -r); Debian $(cat /etc/debian_version)"
}

# update_readme NAME FILE: puts FILE between the NAME markers of bench/README.md.
update_readme() {
  python3 - "$README" "$1" "$2" <<'PY'
import sys, re
readme, name, fragment = sys.argv[1], sys.argv[2], open(sys.argv[3]).read().rstrip("\n")
text = open(readme).read()
begin, end = f"<!-- {name}:begin -->", f"<!-- {name}:end -->"
if begin not in text or end not in text:
    sys.exit(f"README has no {name} markers")
head, rest = text.split(begin, 1)
_, tail = rest.split(end, 1)
open(readme, "w").write(head + begin + "\n" + fragment + "\n" + end + tail)
PY
}
