#!/usr/bin/env bash
# The item log on PostgreSQL, side by side in one run:
#  - an upload with its attempt against one without (each a new verdict that is stored),
#  - a student's page (the last 20 attempts of every skill, weekly lines),
#  - the class overview of 1,000 students with a year of attempts,
# on a database holding ATTEMPTS attempts (default 10,000,000) of 1,000 students over
# the last 365 days. PostgreSQL is a throwaway cluster (tests/pg/cluster.sh).
#   bench/attempts.sh [SECONDS] [ROUNDS] [ATTEMPTS]   (defaults 8, 3 and 10000000)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
SECONDS_PER_RUN=${1:-8}
ROUNDS=${2:-3}
ATTEMPTS=${3:-10000000}
STUDENTS=1000
THREADS=8
PASSWORD=bench-pass-1
BENCH_PACKAGES+=(postgresql libpq-dev)
bench_install
[[ "${BENCH_SKIP_BUILD:-0}" == 1 ]] || bench_build >/dev/null
context=$(machine_context)
out=$RESULTS/attempts
rm -rf "$out"; mkdir -p "$out"

cluster=$BENCH_TMP/pg
"$ROOT/tests/pg/cluster.sh" start "$cluster" >/dev/null
stop_cluster() { "$ROOT/tests/pg/cluster.sh" stop "$cluster" || true; bench_cleanup; }
trap stop_cluster EXIT
admin=$(cat "$cluster/uri")
psql -q "$admin" -c "CREATE DATABASE attempts ENCODING 'UTF8' TEMPLATE template0"
uri="postgresql://tamreen@/attempts?host=$cluster&port=$(cat "$cluster/port")"

# 1,000 students of one class with its teacher (the server's own commands make the
# schema, the first student's hash and the teacher), then a year of attempts and the
# counts they add up to.
started=$(date +%s)
printf '%s\n' $PASSWORD | "$BIN/tamreen-server" add-student --db "$uri" --name s000000 --half 1 >/dev/null
printf '%s\n' teacher-pass | "$BIN/tamreen-server" add-teacher --db "$uri" --name teacher >/dev/null
psql -q -v ON_ERROR_STOP=1 "$uri" <<SQL
INSERT INTO students (name, password_hash, half, class_id)
  SELECT 's' || lpad(i::text, 6, '0'), (SELECT password_hash FROM students WHERE name = 's000000'), 1 + i % 2, 1
  FROM generate_series(1, $STUDENTS - 1) i;
INSERT INTO attempts (student_id, skill, at, correct, attempt_id, exercise, entries, solution_seen)
  SELECT s.id, (CASE s.half WHEN 1 THEN 18 ELSE 17 END) + (g / $STUDENTS) % 9,
         now() - ((g::bigint * 7919) % (365 * 86400)) * interval '1 second', (g % 3) <> 0, md5(g::text),
         'كسر ' || (g % 9 + 1) || '/' || (g % 7 + 2) || ' + 1/4 = ?',
         CASE WHEN g % 3 = 0 THEN E'5\n' || (g % 5 + 6) ELSE E'1\n1' END, (g % 3)::smallint
  FROM generate_series(0, $ATTEMPTS - 1) g JOIN students s ON s.name = 's' || lpad((g % $STUDENTS)::text, 6, '0');
INSERT INTO counts (student_id, kind, skill, value, updated_at)
  SELECT student_id, CASE WHEN correct THEN 0 ELSE 1 END, skill, least(count(*), 32767), max(at)
  FROM attempts GROUP BY student_id, correct, skill;
-- The sums the server keeps beside the log as each upload arrives.
INSERT INTO attempt_weeks (student_id, skill, week, correct, answers)
  SELECT student_id, skill, date_trunc('week', at)::date, count(*) FILTER (WHERE correct), count(*)
  FROM attempts GROUP BY 1, 2, 3;
INSERT INTO wrong_entries (student_id, skill, entries, last_at)
  SELECT student_id, skill, entries, max(at) FROM attempts WHERE NOT correct AND entries <> '' GROUP BY 1, 2, 3;
VACUUM ANALYZE;
SQL
seeding=$(( $(date +%s) - started ))
held=$(psql -tA "$uri" -c "SELECT count(*) FROM attempts")
size=$(psql -tA "$uri" -c "SELECT pg_size_pretty(pg_total_relation_size('attempts'))")
echo "$held attempts, $size, seeded in $seeding s" >"$out/seed.txt"

start_server "$uri" pg
base="http://127.0.0.1:$SERVER_PORT"
auth="Authorization: Basic $(printf 'teacher:teacher-pass' | base64)"
# Every student that uploads signs in once (Argon2id), and the teacher.
for i in $(seq 1 $THREADS); do
  name=$(printf 's%06d' "$i")
  curl -sf "$base/mmxx/login.php?&username=$name&password=$PASSWORD" -o /dev/null
done
curl -sf -H "$auth" "$base/report/" -o /dev/null
# The pages: 50 students' own pages, and the overview.
for i in $(seq 0 19 950); do
  id=$(psql -tA "$uri" -c "SELECT id FROM students WHERE name = 's$(printf '%06d' "$i")'")
  echo "/report/student?id=$id"
done >"$out/student.paths"
echo "/report/" >"$out/overview.paths"
body=$(curl -sf -H "$auth" "$base$(head -1 "$out/student.paths")")
[[ "$body" == *'class="attempts"'* ]] || { echo "the student page shows no attempts"; exit 1; }

uploads() { # mode skill
  wrk -t$THREADS -c$THREADS -d"$SECONDS_PER_RUN"s --timeout 10s -s "$BENCH_DIR/wrk/verdicts.lua" "$base" \
    -- "$1" "$2" $PASSWORD s | grep '^{' >>"$out/upload-$1.json"
}
pages() { # name connections
  wrk -t"$2" -c"$2" -d"$SECONDS_PER_RUN"s --timeout 20s -H "$auth" -s "$BENCH_DIR/wrk/paths.lua" "$base" \
    -- "$out/$1.paths" | grep '^{' >>"$out/$1.json"
}
for r in $(seq "$ROUNDS"); do
  # Each round skills of its own, outside those seeded: the uploads without attempt start at co0=1.
  uploads plain $((40 + 2 * r))
  uploads attempt $((41 + 2 * r))
  pages student 2
  pages overview 1
done

fragment=$RESULTS/attempts.md
python3 - "$out" "$context" "$BENCH_COMMAND" "$SECONDS_PER_RUN" "$ROUNDS" "$THREADS" >"$fragment" <<'PY'
import sys, json, statistics as st
out, context, command, secs, rounds, threads = sys.argv[1:7]
def runs(name): return [json.loads(l) for l in open(f"{out}/{name}.json") if l.strip()]
def med(name, key): return st.median(r[key] for r in runs(name))
def bad(name): return sum(r.get("not_ok", 0) + sum(r["errors"].values()) for r in runs(name))
ok = lambda b: "**met**" if b else "**NOT met**"
seed = open(f"{out}/seed.txt").read().strip()
print(f"Command: `{command}`\n")
print(f"Run: {context}; PostgreSQL 15 on the same machine (a throwaway cluster, fsync on); {seed}; "
      f"wrk, {secs} s a run, {rounds} interleaved rounds (medians).\n")
print("| request | rate | p50 | p99 | not OK or errors |")
print("| --- | --- | --- | --- | --- |")
rows = (("upload without attempt (co0 the stored count plus one)", "upload-plain"),
        ("upload with its attempt (a new id, exercise and entries)", "upload-attempt"),
        ("a student's page (last 20 attempts per skill, weekly lines)", "student"),
        ("the class overview of 1,000 students (cells, weekly lines, wrong entries)", "overview"))
for label, name in rows:
    print(f"| {label} | {med(name,'rps'):,.0f}/s | {med(name,'p50_us')/1000:.1f} ms | {med(name,'p99_us')/1000:.1f} ms | {bad(name)} |")
print()
# The cost of an upload: the inverse of its rate at the same concurrency (a mean latency
# is swayed by a few stalls of the shared machine's disk).
plain, attempt = 1 / med("upload-plain", "rps"), 1 / med("upload-attempt", "rps")
student, overview = med("student", "p50_us") / 1000, med("overview", "p50_us") / 1000
print("| goal | figure | result |")
print("| --- | --- | --- |")
print(f"| an upload with its attempt within 1.3× the cost of one without | {attempt/plain:.2f}× (inverse rates, {threads} students at once; p50 {med('upload-attempt','p50_us')/1000:.1f} against {med('upload-plain','p50_us')/1000:.1f} ms) | {ok(attempt/plain <= 1.3)} |")
print(f"| the student page under 50 ms (p50) | {student:.1f} ms | {ok(student < 50)} |")
print(f"| the class overview of 1,000 students with a year of attempts under 300 ms | {overview:.0f} ms (p50) | {ok(overview < 300)} |")
PY
cat "$fragment"
update_readme attempts "$fragment"
