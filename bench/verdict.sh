#!/usr/bin/env bash
# Verdict figure: from the confirm button's click to both counters repainted, on the
# real first-half practice window (offscreen), against tamreen-server on loopback
# through libcurl, and against answers that arrive at once (the program's own work).
#   bench/verdict.sh [extra Google Benchmark options]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bench_install
[[ "${BENCH_SKIP_BUILD:-0}" == 1 ]] || bench_build >/dev/null
context=$(machine_context)
json=$RESULTS/verdict.json
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$BENCH_TMP/runtime
mkdir -p "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
"$BIN/bench_verdict" --benchmark_out="$json" --benchmark_out_format=json "$@" 2>"$BENCH_TMP/verdict.err" >/dev/null || {
  cat "$BENCH_TMP/verdict.err"; exit 1; }

fragment=$RESULTS/verdict.md
python3 - "$json" "$context" "$BENCH_COMMAND" >"$fragment" <<'PY'
import sys, json
data = json.load(open(sys.argv[1])); context, command = sys.argv[2:4]
b = {x["name"].split("/min_time")[0].replace("/manual_time", ""): x for x in data["benchmarks"]}
for x in data["benchmarks"]:
    if x.get("error_occurred"):
        sys.exit(f"{x['name']}: {x.get('error_message')}")
ok = lambda v: "**met**" if v else "**NOT met**"
print(f"Command: `{command}`\n")
print(f"Run: {context}; offscreen Qt platform; the first-half practice window signed in as a real student of a real "
      f"tamreen-server on loopback (its database on the same disk, every upload durable), requests through libcurl; "
      f"the wrong verdict is a real click on the confirm button of `{data['context'].get('wrong_click_panel', '?')}` with "
      f"nothing entered; the correct verdict is the panel's verdict call (`ApplyVerdict(true)`), which also draws a new exercise. "
      f"Messages go to a counter, not to modal boxes. Times end after a synchronous repaint of both counters "
      f"(which paints every region the verdict left dirty).\n")
print("| verdict | transport | whole, p50 / p99 | outside the requests, p50 / p99 | of which before the repaint, p50 | iterations |")
print("| --- | --- | --- | --- | --- | --- |")
rows = [("wrong (click)", "wrong_click"), ("correct", "correct")]
for label, key in rows:
    for transport in ("loopback", "instant"):
        x = b[f"verdict/{key}/{transport}"]
        tl = "tamreen-server on loopback, 3 requests" if transport == "loopback" else "instant answers"
        print(f"| {label} | {tl} | {x['whole_p50_ms']:.2f} / {x['whole_p99_ms']:.2f} ms | "
              f"{x['outside_p50_us']:.0f} / {x['outside_p99_us']:.0f} µs | {x['logic_p50_us']:.0f} µs | {x['iterations']} |")
print()
print("| goal | figure | result |")
print("| --- | --- | --- |")
for label, key in rows:
    o = b[f"verdict/{key}/instant"]["outside_p50_us"]
    o2 = b[f"verdict/{key}/loopback"]["outside_p50_us"]
    print(f"| {label} verdict: work outside the requests under 1 ms | {o:.0f} µs with instant answers, {o2:.0f} µs against the server (p50) | {ok(max(o, o2) < 1000)} |")
for label, key in rows:
    w = b[f"verdict/{key}/loopback"]["whole_p50_ms"]
    w99 = b[f"verdict/{key}/loopback"]["whole_p99_ms"]
    print(f"| {label} verdict: whole under 10 ms on loopback | p50 {w:.2f} ms (p99 {w99:.2f} ms) | {ok(w < 10)} |")
print()
print("A correct verdict on every panel, instant answers (p50; the repaint is the new exercise's):\n")
print("| half | position | panel | outside the requests | of which before the repaint |")
print("| --- | --- | --- | --- | --- |")
for name, x in b.items():
    if name.startswith("verdict/correct_by_panel/"):
        _, _, _, half, pos, cls = name.split("/", 5)
        print(f"| {half[4:]} | {pos[3:]} | `{cls.replace('tamreen::', '')}` | {x['outside_p50_us']/1000:.2f} ms | {x['logic_p50_us']:.0f} µs |")
PY
cat "$fragment"
update_readme verdict "$fragment"
