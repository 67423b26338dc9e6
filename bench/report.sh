#!/usr/bin/env bash
# Report figure: the teacher's class overview of 1,000 students, each with counts in
# every skill of their half. bench_report times the page from students in memory, the
# same after the storage's read of the real SQLite file, and, for the ratio, the long
# page of one table per student that the report used to be. Then the real
# tamreen-server serves the same file and curl asks for the overview over loopback, as
# a teacher's browser does (HTTP Basic, the teacher's pair remembered after the first).
#   bench/report.sh [ROUNDS]   (default 30 requests of each address)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ROUNDS=${1:-30}
STUDENTS=1000
bench_install
[[ "${BENCH_SKIP_BUILD:-0}" == 1 ]] || bench_build >/dev/null
context=$(machine_context)
json=$RESULTS/report.json
db=$BENCH_TMP/report.db
"$BIN/bench_report" --db "$db" --students $STUDENTS --benchmark_min_time=1 \
  --benchmark_out="$json" --benchmark_out_format=json 2>"$BENCH_TMP/report.err" >/dev/null || {
  cat "$BENCH_TMP/report.err"; exit 1; }

printf 'teacher-pass\n' | "$BIN/tamreen-server" add-teacher --db "$db" --name teacher >/dev/null
start_server "$db" report
base="http://127.0.0.1:$SERVER_PORT"
times=$RESULTS/report-http.txt
: >"$times"
for address in "report/" "report/?sort=share&dir=desc" "report/student?id=500"; do
  status=$(curl -s -o "$BENCH_TMP/page.html" -w '%{http_code}' -u teacher:teacher-pass "$base/$address")
  [[ $status == 200 ]] || { echo "$address answered $status"; exit 1; }
  for i in $(seq "$ROUNDS"); do
    curl -s -o /dev/null -w "$address %{time_total} %{size_download}\n" -u teacher:teacher-pass "$base/$address" >>"$times"
  done
done

fragment=$RESULTS/report.md
python3 - "$json" "$times" "$context" "$BENCH_COMMAND" "$ROUNDS" >"$fragment" <<'PY'
import sys, json, statistics
data = json.load(open(sys.argv[1])); times, context, command, rounds = sys.argv[2:6]
b = {x["name"]: x for x in data["benchmarks"]}
for x in data["benchmarks"]:
    if x.get("error_occurred"):
        sys.exit(f"{x['name']}: {x.get('error_message')}")
ms = lambda x: x["real_time"] / (1000.0 if x["time_unit"] == "us" else 1.0)
http = {}
for line in open(times):
    address, t, size = line.split()
    http.setdefault(address, []).append((float(t) * 1000, int(size)))
ok = lambda v: "**met**" if v else "**NOT met**"
students = int(b["report/overview/from_storage"]["students"])
print(f"Command: `{command}`\n")
print(f"Run: {context}; {students:,} students, half in each half of the year, each with a correct and a wrong count in "
      f"every skill of their half (9 or 12), made through the server's storage; Google Benchmark for the pages, "
      f"then {rounds} requests of each address with curl against tamreen-server on loopback.\n")
print("| what | time | page |")
print("| --- | --- | --- |")
rows = [("overview, from students in memory, ordered by name", "report/overview/in_memory/by_name"),
        ("overview, from students in memory, ordered by share", "report/overview/in_memory/by_share"),
        ("overview, from students in memory, ordered by one skill", "report/overview/in_memory/by_skill"),
        ("the storage's read of every student and count (SQLite)", "report/storage_read_only"),
        ("overview, the storage's read and the page", "report/overview/from_storage"),
        ("the report as it was: one table per student, one after another", "report/every_students_table"),
        ("one student's page, the storage's read and the page", "report/student_page")]
for label, key in rows:
    x = b[key]
    size = f"{x['bytes'] / 1e6:.2f} MB" if "bytes" in x else ""
    print(f"| {label} | {ms(x):.2f} ms | {size} |")
for address, label in [("report/", "overview over HTTP (curl, loopback), p50 / max"),
                       ("report/?sort=share&dir=desc", "overview ordered by share over HTTP, p50 / max"),
                       ("report/student?id=500", "one student's page over HTTP, p50 / max")]:
    v = http[address]
    t = [a for a, _ in v]
    print(f"| {label} | {statistics.median(t):.1f} / {max(t):.1f} ms | {v[0][1] / 1e6:.2f} MB |")
print()
over = b["report/overview/in_memory/by_name"]
old = b["report/every_students_table"]
p50 = statistics.median(a for a, _ in http["report/"])
print("| goal | figure | result |")
print("| --- | --- | --- |")
print(f"| the overview of 1,000 students over HTTP under 100 ms (p50) | {p50:.1f} ms | {ok(p50 < 100)} |")
print(f"| the overview no slower than the report as it was | {ms(over) / ms(old):.2f}× its time, "
      f"{over['bytes'] / old['bytes']:.2f}× its size | {ok(ms(over) <= ms(old))} |")
PY
update_readme report "$fragment"
cat "$fragment"
