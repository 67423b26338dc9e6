#!/usr/bin/env bash
# How the server's cost grows: counts and upload rates with 10, 1,000 and 100,000
# students in the database. Three servers run side by side, one per database, and
# the rounds interleave them, so the machine's noise falls on all three alike.
# Each size has the same 10 active students, spread over its whole table.
#   bench/scale.sh [SECONDS] [ROUNDS]   (defaults 5 and 3)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SECONDS_PER_RUN=${1:-5}
ROUNDS=${2:-3}
SIZES=(10 1000 100000)
ACTIVE=10
CONNECTIONS=8
PASSWORD=bench-pass-1
bench_install
[[ "${BENCH_SKIP_BUILD:-0}" == 1 ]] || bench_build >/dev/null
context=$(machine_context)
out=$RESULTS/scale
rm -rf "$out"; mkdir -p "$out"

declare -A PORT
for n in "${SIZES[@]}"; do
  db=$BENCH_TMP/scale-$n.db
  "$BIN/bench_seed_students" --db "$db" --students "$n" --password $PASSWORD --prefix s >"$out/seed-$n.txt"
  start_server "$db" "scale-$n"
  PORT[$n]=$SERVER_PORT
  : >"$out/counts-$n.paths"; : >"$out/upload-$n.paths"
  for i in $(seq 0 $((ACTIVE - 1))); do
    name=$(printf 's%06d' $(( i * n / ACTIVE )))
    idx=$(( i * n / ACTIVE ))
    first=$(( idx % 2 == 0 ? 18 : 17 ))
    printf '/aaxx/p.php?&st_na=%s&password=%s\n/aaxx/k.php?&st_na=%s&password=%s\n' "$name" $PASSWORD "$name" $PASSWORD >>"$out/counts-$n.paths"
    for k in 0 1 2 3; do
      printf '/mx/up%d.php?&username=%s&password=%s&st_na=%s&co0=%d&aid={aid}\n' $((first + k)) "$name" $PASSWORD "$name" $((100 + k)) >>"$out/upload-$n.paths"
      printf '/mx/kp%d.php?&username=%s&password=%s&st_na=%s&co0=%d&aid={aid}\n' $((first + k)) "$name" $PASSWORD "$name" $((200 + k)) >>"$out/upload-$n.paths"
    done
    # Signed in once, as a child does before practising.
    answer=$(curl -sf "http://127.0.0.1:$SERVER_PORT/mmxx/login.php?&username=$name&password=$PASSWORD")
    [[ "$answer" == 1 || "$answer" == 2 ]] || { echo "login of $name with $n students answered: $answer"; exit 1; }
  done
  answer=$(curl -sf "http://127.0.0.1:$SERVER_PORT$(head -1 "$out/upload-$n.paths" | sed "s/{aid}/ffffffffffffffffffffffffffffffff/")")
  [[ "$answer" == OK ]] || { echo "upload with $n students answered: $answer"; exit 1; }
  answer=$(curl -sf "http://127.0.0.1:$SERVER_PORT$(head -1 "$out/counts-$n.paths")")
  [[ "$answer" =~ ^([0-9]+---){100}[0-9]+$ ]] || { echo "counts with $n students answered: ${answer:0:200}"; exit 1; }
done

# New connection per request, as tamreen's client makes them.
for r in $(seq "$ROUNDS"); do
  for kind in counts upload; do
    for n in "${SIZES[@]}"; do
      wrk -t2 -c$CONNECTIONS -d"$SECONDS_PER_RUN"s --timeout 10s -H "Connection: close" -s "$BENCH_DIR/wrk/paths.lua" \
        "http://127.0.0.1:${PORT[$n]}" -- "$out/$kind-$n.paths" | grep '^{' >>"$out/$kind-$n.json"
    done
  done
done

fragment=$RESULTS/scale.md
python3 - "$out" "$context" "$BENCH_COMMAND" "$SECONDS_PER_RUN" "$ROUNDS" "$CONNECTIONS" "${SIZES[@]}" >"$fragment" <<'PY'
import sys, json, statistics as st
out, context, command, secs, rounds, conns = sys.argv[1:7]
sizes = [int(s) for s in sys.argv[7:]]
def runs(kind, n): return [json.loads(l) for l in open(f"{out}/{kind}-{n}.json") if l.strip()]
def med(kind, n, key): return st.median(r[key] for r in runs(kind, n))
ok = lambda b: "**met**" if b else "**NOT met**"
print(f"Command: `{command}`\n")
print(f"Run: {context}; three servers side by side, one per database; wrk 2 threads, {conns} connections, a new connection "
      f"per request (as tamreen's client), {secs} s a run, {rounds} interleaved rounds (medians shown); the same 10 active "
      f"students in every size, spread over the table; every student holds 10 stored counts of each kind.\n")
print("| students | counts rate | counts p50 / p99 | upload rate | upload p50 / p99 | seeding |")
print("| --- | --- | --- | --- | --- | --- |")
for n in sizes:
    seed = open(f"{out}/seed-{n}.txt").read().strip().rsplit(" in ", 1)[-1]
    print(f"| {n:,} | {med('counts',n,'rps'):,.0f}/s | {med('counts',n,'p50_us')/1000:.2f} / {med('counts',n,'p99_us')/1000:.2f} ms | "
          f"{med('upload',n,'rps'):,.0f}/s | {med('upload',n,'p50_us')/1000:.2f} / {med('upload',n,'p99_us')/1000:.2f} ms | {seed} |")
print()
print("| goal | figure | result |")
print("| --- | --- | --- |")
for kind in ("counts", "upload"):
    rates = [med(kind, n, "rps") for n in sizes]
    lo, hi = min(rates), max(rates)
    ratio = " : ".join(f"{r / rates[0]:.2f}" for r in rates)
    print(f"| {kind} rate flat within 20 % from {sizes[0]:,} to {sizes[-1]:,} students | {ratio} (spread {hi/lo - 1:.0%}) | {ok(hi / lo <= 1.2)} |")
PY
cat "$fragment"
update_readme scale "$fragment"
