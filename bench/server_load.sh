#!/usr/bin/env bash
# The skills server under load (wrk, 64 connections, persistent and one per request): counts reads,
# uploads and logins, against nginx serving a small static file in the same run.
# Then a burst of logins (64 connections) beside a light counts load (8 connections),
# against that counts load alone, to see whether logins starve the other requests.
#   bench/server_load.sh [SECONDS] [ROUNDS]   (defaults 10 and 2)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SECONDS_PER_RUN=${1:-10}
ROUNDS=${2:-2}
STUDENTS=1000
ACTIVE=64
PASSWORD=bench-pass-1
bench_install
[[ "${BENCH_SKIP_BUILD:-0}" == 1 ]] || bench_build >/dev/null
context=$(machine_context)
out=$RESULTS/load
rm -rf "$out"; mkdir -p "$out"

db=$BENCH_TMP/load.db
"$BIN/bench_seed_students" --db "$db" --students $STUDENTS --password $PASSWORD --prefix s >/dev/null
start_server "$db" load
server=http://127.0.0.1:$SERVER_PORT
start_nginx

student_paths "$out/" $STUDENTS $ACTIVE $PASSWORD
echo /static.txt >"$out/static.paths"

# Each active student signs in once (Argon2id), as a child does before practising;
# then every kind of request is checked for the right answer before it is timed.
xargs -P 8 -I{} curl -sf "$server{}" -o /dev/null <"$out/login.paths"
check() { # url expected-regex
  local body
  body=$(curl -sf "$1") || { echo "no answer from $1"; exit 1; }
  [[ "$body" =~ $2 ]] || { echo "unexpected answer from $1: ${body:0:200}"; exit 1; }
}
check "$server$(head -1 "$out/login.paths")" '^[12]$'
check "$server$(head -1 "$out/counts.paths")" '^([0-9]+---){100}[0-9]+$'
check "$server$(head -1 "$out/upload.paths" | sed "s/{aid}/ffffffffffffffffffffffffffffffff/")" '^OK$'
check "http://127.0.0.1:$NGINX_PORT/static.txt" '^OK$'

run_wrk() { # label url paths connections seconds mode
  local header=()
  [[ "$6" == close ]] && header=(-H "Connection: close")
  wrk -t4 -c"$4" -d"$5"s --timeout 10s "${header[@]}" -s "$BENCH_DIR/wrk/paths.lua" "$2" -- "$3" \
    | grep '^{' >>"$out/$1.$6.json"
}
# After logins the server may still be hashing requests whose connections wrk has
# closed; the next run starts only when a request is answered at once again.
drain() {
  local i t
  for i in $(seq 60); do
    t=$(curl -s -o /dev/null -w '%{time_total}' "$server$(head -1 "$out/counts.paths")")
    awk -v t="$t" 'BEGIN { exit !(t < 0.05) }' && return 0
    sleep 0.5
  done
}
upload_start=$(date -u '+%Y-%m-%d %H:%M:%S')
overflows() { nstat -az TcpExtListenOverflows 2>/dev/null | awk '/TcpExtListenOverflows/ { print $2 }'; }
overflows_before=$(overflows)
sleep 1
# keepalive: wrk's usual persistent connections; close: a new connection for every
# request, as tamreen's client makes them.
for r in $(seq "$ROUNDS"); do
  for mode in keepalive close; do
    run_wrk nginx "http://127.0.0.1:$NGINX_PORT" "$out/static.paths" 64 "$SECONDS_PER_RUN" $mode
    run_wrk counts "$server" "$out/counts.paths" 64 "$SECONDS_PER_RUN" $mode
    run_wrk upload "$server" "$out/upload.paths" 64 "$SECONDS_PER_RUN" $mode
  done
done
overflows_after=$(overflows)
# One persistent connection, one request at a time: the wait between requests.
wrk -t1 -c1 -d2s -s "$BENCH_DIR/wrk/paths.lua" "$server" -- "$out/counts.paths" | grep '^{' >"$out/counts_one.keepalive.json"
wrk -t1 -c1 -d2s -H "Connection: close" -s "$BENCH_DIR/wrk/paths.lua" "$server" -- "$out/counts.paths" | grep '^{' >"$out/counts_one.close.json"
wrk -t1 -c1 -d2s -H "Connection: close" -s "$BENCH_DIR/wrk/paths.lua" "$server" -- "$out/upload.paths" | grep '^{' >"$out/upload_one.close.json"
# Every (student, kind, skill) of the upload list was stored during the runs.
stored=$(sqlite3 "$db" "SELECT count(*) FROM counts WHERE updated_at >= '$upload_start' AND value >= 100")
expected=$(wc -l <"$out/upload.paths")
run_wrk login "$server" "$out/login.paths" 64 "$SECONDS_PER_RUN" close
drain

# The burst: counts alone on 8 connections, then the same beside 64 logging in.
run_wrk counts_light "$server" "$out/counts.paths" 8 "$SECONDS_PER_RUN" close
wrk -t2 -c64 -d$((SECONDS_PER_RUN + 2))s --timeout 10s -H "Connection: close" -s "$BENCH_DIR/wrk/paths.lua" \
  "$server" -- "$out/login.paths" | grep '^{' >"$out/login_burst.close.json" &
burst=$!
sleep 1
run_wrk counts_during_burst "$server" "$out/counts.paths" 8 "$SECONDS_PER_RUN" close
wait $burst
drain

fragment=$RESULTS/load.md
python3 - "$out" "$context" "$BENCH_COMMAND" "$SECONDS_PER_RUN" "$ROUNDS" "$stored" "$expected" "$STUDENTS" "$ACTIVE" "$((overflows_after - overflows_before))" >"$fragment" <<'PY'
import sys, json, statistics as st
out, context, command, secs, rounds, stored, expected, students, active, overflowed = sys.argv[1:11]
def runs(name, mode): return [json.loads(l) for l in open(f"{out}/{name}.{mode}.json") if l.strip()]
def med(name, mode, key): return st.median(r[key] for r in runs(name, mode))
def errs(name, mode): return sum(sum(r["errors"].values()) for r in runs(name, mode))
ok = lambda b: "**met**" if b else "**NOT met**"
print(f"Command: `{command}`\n")
print(f"Run: {context}; wrk 4 threads, 64 connections, {secs} s a run, {rounds} interleaved rounds of nginx/counts/upload in each "
      f"connection mode (medians shown); {students} students in the database, {active} of them active (each signed in once "
      f"before, as a child does before practising); the server writes its access log to a file.\n")
modes = (("keepalive", "persistent connections (wrk's usual)"), ("close", "a new connection per request (as tamreen's client)"))
rows = [("nginx, small static file", "nginx"), ("counts (`/aaxx/p.php`, `/aaxx/k.php`)", "counts"),
        ("upload (`/mx/upN.php`, `/mx/kpN.php`), each durable", "upload")]
print("| requests | connections | rate | p50 | p99 | errors | rate vs nginx static |")
print("| --- | --- | --- | --- | --- | --- | --- |")
for mode, mlabel in modes:
    ng = med("nginx", mode, "rps")
    for label, name in rows:
        print(f"| {label} | {mlabel} | {med(name,mode,'rps'):,.0f}/s | {med(name,mode,'p50_us')/1000:.2f} ms | "
              f"{med(name,mode,'p99_us')/1000:.2f} ms | {errs(name,mode)} | {med(name,mode,'rps')/ng:.3f}× |")
lg = runs("login", "close")[0]
print(f"| login (`/mmxx/login.php`, Argon2id) | a new connection per request | {lg['rps']:,.0f}/s | {lg['p50_us']/1000:.0f} ms | "
      f"{lg['p99_us']/1000:.0f} ms | {sum(lg['errors'].values())} | {lg['rps']/med('nginx','close','rps'):.5f}× |")
print()
alone, during = runs("counts_light", "close")[0], runs("counts_during_burst", "close")[0]
burst = runs("login_burst", "close")[0]
print("Login burst (64 connections logging in) beside counts on 8 connections, new connection per request:\n")
print("| counts on 8 connections | rate | p50 | p99 | max | errors |")
print("| --- | --- | --- | --- | --- | --- |")
for label, r in (("alone", alone), ("during the login burst", during)):
    print(f"| {label} | {r['rps']:,.0f}/s | {r['p50_us']/1000:.2f} ms | {r['p99_us']/1000:.2f} ms | {r['max_us']/1000:.0f} ms | {sum(r['errors'].values())} |")
print(f"\nThe burst itself: {burst['rps']:,.0f} logins/s, p50 {burst['p50_us']/1000:.0f} ms, p99 {burst['p99_us']/1000:.0f} ms, "
      f"{sum(burst['errors'].values())} errors.\n")
one_k, one_c = runs("counts_one", "keepalive")[0], runs("counts_one", "close")[0]
up1 = runs("upload_one", "close")[0]
print("Diagnostics:\n")
print(f"- One connection, one request at a time, counts: p50 {one_k['p50_us']/1000:.2f} ms on a persistent connection, "
      f"{one_c['p50_us']/1000:.2f} ms with a new connection per request.")
print(f"- One connection, a new one per request, uploads (each durable): p50 {up1['p50_us']/1000:.2f} ms, "
      f"p99 {up1['p99_us']/1000:.2f} ms, max {up1['max_us']/1000:.1f} ms.")
print(f"- The kernel counted {overflowed} overflows of a listen queue (TcpExtListenOverflows, whole machine) during the "
      f"nginx/counts/upload runs.\n")
starve_ok = during["rps"] >= 0.5 * alone["rps"] and during["p99_us"] < 100_000 and sum(during["errors"].values()) == 0
print("| goal | figure | result |")
print("| --- | --- | --- |")
for mode, mlabel in modes:
    c = med("counts", mode, "rps") / med("nginx", mode, "rps")
    print(f"| counts at least 0.3× nginx static, {mlabel} | {c:.3f}× | {ok(c >= 0.3)} |")
for mode, mlabel in modes:
    u = med("upload", mode, "p99_us") / 1000
    print(f"| uploads p99 under 20 ms, {mlabel} | {u:.2f} ms | {ok(u < 20)} |")
print(f"| every upload stored | {stored} of {expected} (student, kind, skill) rows written during the runs | {ok(int(stored) == int(expected))} |")
print(f"| login: bounded by Argon2id, reported | {lg['rps']:,.0f}/s, p99 {lg['p99_us']/1000:.0f} ms | reported |")
print(f"| a login burst does not starve other requests (counts keep ≥ 50 % of their rate, p99 < 100 ms, no errors) | "
      f"{during['rps']/alone['rps']:.2f}× the rate, p99 {during['p99_us']/1000:.1f} ms | {ok(starve_ok)} |")
PY
cat "$fragment"
update_readme load "$fragment"
