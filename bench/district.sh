#!/usr/bin/env bash
# The server on PostgreSQL. Two figures, each of ratios within one run:
#  1. counts and upload rates: SQLite with one server; PostgreSQL with one server and
#     with three servers behind nginx; beside nginx serving a small static file.
#  2. growth: PostgreSQL with 10, 100,000 and 1,000,000 students (one database and one
#     server each, side by side, rounds interleaved), the same 10 active students.
# PostgreSQL is a throwaway cluster (tests/pg/cluster.sh) in a temporary folder.
#   bench/district.sh [SECONDS] [ROUNDS] [LARGEST]   (defaults 8, 2 and 1000000)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SECONDS_PER_RUN=${1:-8}
ROUNDS=${2:-2}
LARGEST=${3:-1000000}
STUDENTS=1000
ACTIVE=64
CONNECTIONS=64
SIZES=(10 100000 "$LARGEST")
PASSWORD=bench-pass-1
BENCH_PACKAGES+=(postgresql libpq-dev)
bench_install
[[ "${BENCH_SKIP_BUILD:-0}" == 1 ]] || bench_build >/dev/null
context=$(machine_context)
out=$RESULTS/district
rm -rf "$out"; mkdir -p "$out"

cluster=$BENCH_TMP/pg
"$ROOT/tests/pg/cluster.sh" start "$cluster" >/dev/null
stop_cluster() { "$ROOT/tests/pg/cluster.sh" stop "$cluster" || true; bench_cleanup; }
trap stop_cluster EXIT
admin=$(cat "$cluster/uri")
# The cluster keeps its socket in its private folder (cluster.sh: DIR/home).
pg_uri() { echo "postgresql://tamreen@/$1?host=$(cat "$cluster/home")&port=$(cat "$cluster/port")"; }

# seed_pg DATABASE N: N students s000000.. sharing one Argon2id hash (made by the server's
# own add-student), 10 stored counts of each kind each, as bench_seed_students does for SQLite.
seed_pg() {
  local db=$1 n=$2 uri started
  started=$(date +%s.%N)
  psql -q "$admin" -c "CREATE DATABASE $db ENCODING 'UTF8' TEMPLATE template0"
  uri=$(pg_uri "$db")
  printf '%s\n' $PASSWORD | "$BIN/tamreen-server" add-student --db "$uri" --name s000000 --half 1 >/dev/null
  psql -q -v ON_ERROR_STOP=1 "$uri" <<SQL
INSERT INTO students (name, password_hash, half)
  SELECT 's' || lpad(i::text, 6, '0'), (SELECT password_hash FROM students WHERE name = 's000000'), 1 + i % 2
  FROM generate_series(1, $n - 1) i;
INSERT INTO counts (student_id, kind, skill, value, updated_at)
  SELECT s.id, k, (CASE s.half WHEN 1 THEN 18 ELSE 17 END) + j, 5, '2024-03-01 10:00:00+00'
  FROM students s, generate_series(0, 1) k, generate_series(0, 9) j;
VACUUM ANALYZE;
SQL
  echo "$n students in $(python3 -c "import sys; print(f'{float(sys.argv[2]) - float(sys.argv[1]):.0f} s')" "$started" "$(date +%s.%N)")" >"$out/seed-$db.txt"
}

# signed_in URL PREFIX: every active student signs in once (Argon2id) through URL,
# and each kind of request is checked for the right answer before it is timed.
signed_in() {
  local url=$1 prefix=$2 body
  xargs -P 8 -I{} curl -sf "$url{}" -o /dev/null <"$out/$prefix-login.paths"
  body=$(curl -sf "$url$(head -1 "$out/$prefix-counts.paths")")
  [[ "$body" =~ ^([0-9]+---){100}[0-9]+$ ]] || { echo "counts through $url answered: ${body:0:200}"; exit 1; }
  body=$(curl -sf "$url$(head -1 "$out/$prefix-upload.paths" | sed 's/{aid}/ffffffffffffffffffffffffffffffff/')")
  [[ "$body" == OK ]] || { echo "upload through $url answered: $body"; exit 1; }
}

run_wrk() { # label url paths connections
  wrk -t4 -c"$4" -d"$SECONDS_PER_RUN"s --timeout 10s -H "Connection: close" -s "$BENCH_DIR/wrk/paths.lua" "$2" -- "$3" \
    | grep '^{' >>"$out/$1.json"
}

# --- 1. Rates -------------------------------------------------------------------
"$BIN/bench_seed_students" --db "$BENCH_TMP/school.db" --students $STUDENTS --password $PASSWORD --prefix s >/dev/null
seed_pg district $STUDENTS
student_paths "$out/rate-" $STUDENTS $ACTIVE $PASSWORD
start_server "$BENCH_TMP/school.db" sqlite; sqlite_port=$SERVER_PORT
declare -a pg_ports
# As the deployment guide starts them behind nginx.
for i in 0 1 2; do
  start_server "$(pg_uri district)" "pg$i" --trusted-proxy 127.0.0.1 --max-connections-per-address 0
  pg_ports+=("$SERVER_PORT")
done
start_nginx
# A second nginx: the district's front, deploy/nginx.conf itself with only its ports
# and nginx's own files changed.
front=$BENCH_TMP/front
FRONT_PORT=$(free_port)
NGINX_WORKERS=auto "$ROOT/tools/nginx_district.sh" "$front" "$FRONT_PORT" "${pg_ports[@]}"
nginx -c "$front/nginx.conf" -p "$front" -e "$front/nginx-error.log" >"$front/stderr.log" 2>&1 &
BENCH_PIDS+=("$!")
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$FRONT_PORT/aaxx/msg.php?&st_na=msg" >/dev/null 2>&1 && break; sleep 0.05; done

signed_in "http://127.0.0.1:$sqlite_port" rate
signed_in "http://127.0.0.1:${pg_ports[0]}" rate
signed_in "http://127.0.0.1:$FRONT_PORT" rate
echo /static.txt >"$out/static.paths"
for r in $(seq "$ROUNDS"); do
  run_wrk nginx "http://127.0.0.1:$NGINX_PORT" "$out/static.paths" $CONNECTIONS
  for kind in counts upload; do
    run_wrk "sqlite-$kind" "http://127.0.0.1:$sqlite_port" "$out/rate-$kind.paths" $CONNECTIONS
    run_wrk "pg1-$kind" "http://127.0.0.1:${pg_ports[0]}" "$out/rate-$kind.paths" $CONNECTIONS
    run_wrk "pg3-$kind" "http://127.0.0.1:$FRONT_PORT" "$out/rate-$kind.paths" $CONNECTIONS
  done
done

# --- 2. Growth ------------------------------------------------------------------
declare -A GROW_PORT
for n in "${SIZES[@]}"; do
  seed_pg "grow$n" "$n"
  start_server "$(pg_uri "grow$n")" "grow$n"
  GROW_PORT[$n]=$SERVER_PORT
  student_paths "$out/grow$n-" "$n" 10 $PASSWORD
  signed_in "http://127.0.0.1:$SERVER_PORT" "grow$n"
done
for r in $(seq "$ROUNDS"); do
  for kind in counts upload; do
    for n in "${SIZES[@]}"; do
      wrk -t2 -c8 -d"$SECONDS_PER_RUN"s --timeout 10s -H "Connection: close" -s "$BENCH_DIR/wrk/paths.lua" \
        "http://127.0.0.1:${GROW_PORT[$n]}" -- "$out/grow$n-$kind.paths" | grep '^{' >>"$out/grow$n-$kind.json"
    done
  done
done

fragment=$RESULTS/district.md
python3 - "$out" "$context" "$BENCH_COMMAND" "$SECONDS_PER_RUN" "$ROUNDS" "$STUDENTS" "$ACTIVE" "${SIZES[@]}" >"$fragment" <<'PY'
import sys, json, statistics as st
out, context, command, secs, rounds, students, active = sys.argv[1:8]
sizes = [int(s) for s in sys.argv[8:]]
def runs(name): return [json.loads(l) for l in open(f"{out}/{name}.json") if l.strip()]
def med(name, key): return st.median(r[key] for r in runs(name))
def errs(name): return sum(sum(r["errors"].values()) for r in runs(name))
ok = lambda b: "**met**" if b else "**NOT met**"
print(f"Command: `{command}`\n")
print(f"Run: {context}; wrk 4 threads, 64 connections, a new connection per request (as tamreen's client), {secs} s a run, "
      f"{rounds} interleaved rounds (medians); {students} students, {active} of them active and signed in once before; "
      f"PostgreSQL 15 on the same machine (a throwaway cluster, fsync on, over its Unix socket).\n")
ng = med("nginx", "rps")
print("| requests | setup | rate | p50 | p99 | errors | rate vs nginx static |")
print("| --- | --- | --- | --- | --- | --- | --- |")
print(f"| small static file | nginx | {ng:,.0f}/s | {med('nginx','p50_us')/1000:.2f} ms | {med('nginx','p99_us')/1000:.2f} ms | {errs('nginx')} | 1 |")
for kind, label in (("counts", "counts (`p.php`, `k.php`)"), ("upload", "upload (`upN.php`, `kpN.php`), each committed")):
    for setup, name in (("SQLite, one server", "sqlite"), ("PostgreSQL, one server", "pg1"),
                        ("PostgreSQL, three servers behind nginx", "pg3")):
        n = f"{name}-{kind}"
        print(f"| {label} | {setup} | {med(n,'rps'):,.0f}/s | {med(n,'p50_us')/1000:.2f} ms | {med(n,'p99_us')/1000:.2f} ms | "
              f"{errs(n)} | {med(n,'rps')/ng:.3f}× |")
print()
for kind in ("counts", "upload"):
    s, p1, p3 = (med(f"{x}-{kind}", "rps") for x in ("sqlite", "pg1", "pg3"))
    print(f"- {kind}: PostgreSQL one server {p1/s:.2f}× SQLite's rate; three servers behind nginx {p3/p1:.2f}× one server.")
print()
print("Growth on PostgreSQL (one server per database, wrk 2 threads, 8 connections, the same 10 active students):\n")
print("| students | counts rate | counts p50 / p99 | upload rate | upload p50 / p99 | seeding |")
print("| --- | --- | --- | --- | --- | --- |")
for n in sizes:
    seed = open(f"{out}/seed-grow{n}.txt").read().strip().rsplit(" in ", 1)[-1]
    c, u = f"grow{n}-counts", f"grow{n}-upload"
    print(f"| {n:,} | {med(c,'rps'):,.0f}/s | {med(c,'p50_us')/1000:.2f} / {med(c,'p99_us')/1000:.2f} ms | "
          f"{med(u,'rps'):,.0f}/s | {med(u,'p50_us')/1000:.2f} / {med(u,'p99_us')/1000:.2f} ms | {seed} |")
print()
print("| goal | figure | result |")
print("| --- | --- | --- |")
for kind in ("counts", "upload"):
    rates = [med(f"grow{n}-{kind}", "rps") for n in sizes]
    lo, hi = min(rates), max(rates)
    ratio = " : ".join(f"{r / rates[0]:.2f}" for r in rates)
    print(f"| {kind} per-request cost flat within 20 % from {sizes[0]:,} to {sizes[-1]:,} students | {ratio} (spread {hi/lo - 1:.0%}) | {ok(hi / lo <= 1.2)} |")
PY
cat "$fragment"
update_readme district "$fragment"
