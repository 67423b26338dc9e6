#!/usr/bin/env bash
# The skills server's HTTP engine, the old one (cpp-httplib, a thread per connection)
# against the new one (libmicrohttpd with a worker pool) in one run: counts and uploads
# on 64 persistent connections beside nginx serving a static file, and a student's
# visit while 2,000 half-open connections are held.
#   bench/server_engine.sh [SECONDS] [ROUNDS]   (defaults 10 and 2)
# OLD_REV picks the old server's commit (default: the one before the engine changed).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SECONDS_PER_RUN=${1:-10}
ROUNDS=${2:-2}
STUDENTS=1000
ACTIVE=64
IDLE=2000
PASSWORD=bench-pass-1
bench_install
if [[ "${BENCH_SKIP_BUILD:-0}" != 1 ]]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" --target tamreen-server bench_seed_students -j"${BENCH_JOBS:-6}" >/dev/null
fi
OLD_REV=${OLD_REV:-$(git -C "$ROOT" log -1 --format=%H -G'#include <httplib.h>' -- backend/web_server.cpp)^}
OLD_REV=$(git -C "$ROOT" rev-parse --short "$OLD_REV")
mkdir -p "$BENCH_TMP/old-src"
git -C "$ROOT" archive "$OLD_REV" | tar -x -C "$BENCH_TMP/old-src"
cmake -S "$BENCH_TMP/old-src" -B "$BENCH_TMP/old-build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BENCH_TMP/old-build" --target tamreen-server bench_seed_students -j"${BENCH_JOBS:-6}" >/dev/null
OLD_BIN=$BENCH_TMP/old-build/bin/tamreen-server
NEW_BIN=$BIN/tamreen-server
# Each server's database is seeded by its own release's tool: an older server refuses a
# database of a newer schema.
OLD_SEED=$BENCH_TMP/old-build/bin/bench_seed_students
NEW_SEED=$BIN/bench_seed_students
context=$(machine_context)
out=$RESULTS/engine
rm -rf "$out"; mkdir -p "$out"

# serve_with NAME BINARY SEED [OPTIONS...]: a server on a database of its own, the same
# students seeded by SEED (the server's own release's tool); sets PORT_<NAME>.
serve_with() {
  local name=$1 binary=$2 seed=$3
  shift 3
  "$seed" --db "$BENCH_TMP/$name.db" --students $STUDENTS --password $PASSWORD --prefix s >/dev/null
  "$binary" serve --db "$BENCH_TMP/$name.db" --listen 127.0.0.1:0 --port-file "$BENCH_TMP/$name.port" \
    --access-log "$BENCH_TMP/$name.access.log" "$@" >"$BENCH_TMP/$name.out" 2>&1 &
  BENCH_PIDS+=("$!")
  local i
  for i in $(seq 200); do [[ -s "$BENCH_TMP/$name.port" ]] && break; sleep 0.05; done
  [[ -s "$BENCH_TMP/$name.port" ]] || { echo "$name did not start:"; cat "$BENCH_TMP/$name.out"; exit 1; }
  printf -v "PORT_$name" '%s' "$(cat "$BENCH_TMP/$name.port")"
}
serve_with old "$OLD_BIN" "$OLD_SEED"
# The flood comes from one address; the limit per address is lifted so that the new
# server really holds all of it.
serve_with new "$NEW_BIN" "$NEW_SEED" --max-connections-per-address 0
start_nginx

student_paths "$out/" $STUDENTS $ACTIVE $PASSWORD
echo /static.txt >"$out/static.paths"
check() { # url expected-regex
  local body
  body=$(curl -sf "$1") || { echo "no answer from $1"; exit 1; }
  [[ "$body" =~ $2 ]] || { echo "unexpected answer from $1: ${body:0:200}"; exit 1; }
}
for s in old new; do
  port_var=PORT_$s
  server=http://127.0.0.1:${!port_var}
  xargs -P 8 -I{} curl -sf "$server{}" -o /dev/null <"$out/login.paths"
  check "$server$(head -1 "$out/counts.paths")" '^([0-9]+---){100}[0-9]+$'
  check "$server$(head -1 "$out/upload.paths" | sed "s/{aid}/ffffffffffffffffffffffffffffffff/")" '^OK$'
done
check "http://127.0.0.1:$NGINX_PORT/static.txt" '^OK$'

run_wrk() { # label url paths
  wrk -t4 -c64 -d"$SECONDS_PER_RUN"s --timeout 10s -s "$BENCH_DIR/wrk/paths.lua" "$2" -- "$3" | grep '^{' >>"$out/$1.json"
}
for r in $(seq "$ROUNDS"); do
  run_wrk nginx "http://127.0.0.1:$NGINX_PORT" "$out/static.paths"
  for s in old new; do
    port_var=PORT_$s
    run_wrk "counts_$s" "http://127.0.0.1:${!port_var}" "$out/counts.paths"
    run_wrk "upload_$s" "http://127.0.0.1:${!port_var}" "$out/upload.paths"
  done
done

# The idle flood, one server at a time; the old one last, as it may stay blocked.
python3 "$BENCH_DIR/server/idle_flood.py" "$PORT_new" $IDLE 20 "${STUDENT_NAMES[0]}" $PASSWORD 20 >"$out/flood_new.json"
python3 "$BENCH_DIR/server/idle_flood.py" "$PORT_old" $IDLE 4 "${STUDENT_NAMES[0]}" $PASSWORD 20 >"$out/flood_old.json" \
  2>"$out/flood_old.err" || true

fragment=$RESULTS/engine.md
python3 - "$out" "$context" "$BENCH_COMMAND" "$SECONDS_PER_RUN" "$ROUNDS" "$OLD_REV" "$IDLE" >"$fragment" <<'PY'
import sys, json, statistics as st
out, context, command, secs, rounds, old_rev, idle = sys.argv[1:8]
def runs(name): return [json.loads(l) for l in open(f"{out}/{name}.json") if l.strip()]
def med(name, key): return st.median(r[key] for r in runs(name))
def errs(name): return sum(sum(r["errors"].values()) for r in runs(name))
def flood(name):
    try: return json.loads(open(f"{out}/flood_{name}.json").read())
    except Exception: return None
ok = lambda b: "**met**" if b else "**NOT met**"
label = {"old": f"old (cpp-httplib, commit {old_rev})", "new": "new (libmicrohttpd, worker pool)"}
print(f"Command: `{command}`\n")
print(f"Run: {context}; both servers side by side, each on a database of its own of 1000 students, seeded by its own release's tool "
      f"(64 of them active, each signed in once before); wrk 4 threads, 64 persistent connections, {secs} s a run, "
      f"{rounds} interleaved rounds of nginx/old/new (medians shown); access logs to files.\n")
ng = med("nginx", "rps")
print("| requests | server | rate | p50 | p99 | errors | rate vs nginx static |")
print("| --- | --- | --- | --- | --- | --- | --- |")
print(f"| small static file | nginx | {ng:,.0f}/s | {med('nginx','p50_us')/1000:.2f} ms | {med('nginx','p99_us')/1000:.2f} ms | {errs('nginx')} | 1.000× |")
for kind, what in (("counts", "counts (`/aaxx/p.php`, `/aaxx/k.php`)"), ("upload", "upload (`/mx/upN.php`, `/mx/kpN.php`), each durable")):
    for s in ("old", "new"):
        n = f"{kind}_{s}"
        print(f"| {what} | {label[s]} | {med(n,'rps'):,.0f}/s | {med(n,'p50_us')/1000:.2f} ms | {med(n,'p99_us')/1000:.2f} ms | "
              f"{errs(n)} | {med(n,'rps')/ng:.3f}× |")
print(f"\nA student's visit (login, an upload, both counts; a new connection each, from 127.0.0.2) while {idle} "
      f"half-open connections (half a request line each, from 127.0.0.1) are held; 15 s time-out per request:\n")
print("| server | visits answered right | p50 | max | half-open connections still open at the end |")
print("| --- | --- | --- | --- | --- |")
for s in ("old", "new"):
    f = flood(s)
    if not f:
        print(f"| {label[s]} | the run failed | | | |"); continue
    p50 = f"{f['p50_ms']:.1f} ms" if f["p50_ms"] is not None else "–"
    mx = f"{f['max_ms']:.1f} ms" if f["max_ms"] is not None else "–"
    print(f"| {label[s]} | {f['answered']} of {f['rounds']} | {p50} | {mx} | {f['still_open']} of {f['idle']} |")
print()
c_old, c_new = med("counts_old", "rps") / ng, med("counts_new", "rps") / ng
u_new = med("upload_new", "p99_us") / 1000
f = flood("new") or {"answered": 0, "rounds": 1, "max_ms": None}
print("| goal | figure | result |")
print("| --- | --- | --- |")
print(f"| counts at least 0.5× nginx static on persistent connections | new {c_new:.3f}× (old {c_old:.3f}×) | {ok(c_new >= 0.5)} |")
print(f"| uploads p99 under 20 ms at 64 connections | new {u_new:.2f} ms (old {med('upload_old','p99_us')/1000:.2f} ms) | {ok(u_new < 20)} |")
flood_ok = f["answered"] == f["rounds"] and f["max_ms"] is not None and f["max_ms"] < 1000
mx = f"{f['max_ms']:.1f} ms" if f["max_ms"] is not None else "none answered"
print(f"| during the idle flood every visit answered right within 1 s | new: {f['answered']} of {f['rounds']}, slowest {mx} | {ok(flood_ok)} |")
PY
cat "$fragment"
update_readme engine "$fragment"
