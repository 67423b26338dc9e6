#!/usr/bin/env bash
# Start-up figure: time from process start to the first top-level window mapped on
# Xvfb, and peak resident memory, for tamreen (its login window), a minimal Qt 6
# window with an Arabic label (built in this run), and KBruch. Rounds interleave
# the three programs so that the machine's noise falls on all of them alike.
#   bench/startup.sh [ROUNDS]      (default 20; BENCH_SKIP_BUILD=1 reuses the build)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ROUNDS=${1:-20}
LINGER_MS=1000
bench_install
[[ "${BENCH_SKIP_BUILD:-0}" == 1 ]] || bench_build >/dev/null

context=$(machine_context)

# A display of its own, without a window manager, so every top-level map is seen.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$BENCH_TMP/display" >"$BENCH_TMP/xvfb.log" 2>&1 &
BENCH_PIDS+=("$!")
for _ in $(seq 100); do [[ -s "$BENCH_TMP/display" ]] && break; sleep 0.05; done
export DISPLAY=:$(cat "$BENCH_TMP/display")
export HOME=$BENCH_TMP/home XDG_RUNTIME_DIR=$BENCH_TMP/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS

# tamreen runs from a folder of its own (it keeps its files beside itself), against
# a skills server on loopback so the message of the day arrives as at a school.
app=$BENCH_TMP/app
mkdir -p "$app"
cp "$BIN/tamreen" "$BIN/settings.ini" "$BIN"/*.mdb "$app/"
"$BIN/tamreen-server" demo --db "$BENCH_TMP/startup.db" >/dev/null
start_server "$BENCH_TMP/startup.db" startup

declare -A CMD
CMD[tamreen]="$app/tamreen --server-base http://127.0.0.1:$SERVER_PORT/"
CMD[minimal_qt]="$BIN/bench_minimal_qt"
CMD[kbruch]="kbruch"
# Context only: the minimal window with tamreen's extra libraries linked in.
CMD[minimal_qt_linked]="$BIN/bench_minimal_qt_linked"
PROGRAMS=(tamreen minimal_qt kbruch minimal_qt_linked)

raw=$RESULTS/startup.tsv
printf 'round\tprogram\tmap_ms\tmaxrss_kb\n' >"$raw"
run_one() { # program round
  local out
  # shellcheck disable=SC2086
  out=$("$BIN/bench_mapwait" --linger-ms $LINGER_MS --verbose -- ${CMD[$1]} 2>"$BENCH_TMP/mapwait.err") || {
    echo "start-up of $1 failed:"; cat "$BENCH_TMP/mapwait.err"; exit 1; }
  local map rss
  map=$(sed -E 's/.*map_ms=([0-9.]+).*/\1/' <<<"$out")
  rss=$(sed -E 's/.*maxrss_kb=([0-9]+).*/\1/' <<<"$out")
  [[ "$2" == warm ]] && grep -h "mapped" "$BENCH_TMP/mapwait.err" | sed "s/^/  $1: /" >>"$BENCH_TMP/windows"
  [[ "$2" != warm ]] && printf '%s\t%s\t%s\t%s\n' "$2" "$1" "$map" "$rss" >>"$raw"
  return 0
}
# One warm-up start each (page cache, KBruch's first-run files), not counted.
: >"$BENCH_TMP/windows"
for p in "${PROGRAMS[@]}"; do run_one "$p" warm; done
for r in $(seq "$ROUNDS"); do
  for i in 0 1 2 3; do
    run_one "${PROGRAMS[$(( (r + i) % 4 ))]}" "$r"
  done
done

fragment=$RESULTS/startup.md
python3 - "$raw" "$ROUNDS" "$context" "$BENCH_TMP/windows" "$(kbruch --version 2>/dev/null | tail -1)" "$BENCH_COMMAND" >"$fragment" <<'PY'
import sys, csv, statistics as st
raw, rounds, context, windows, kbv, command = sys.argv[1:7]
rows = list(csv.DictReader(open(raw), delimiter="\t"))
def col(p, k): return [float(r[k]) for r in rows if r["program"] == p]
progs = ("tamreen", "minimal_qt", "kbruch", "minimal_qt_linked")
med = {p: (st.median(col(p, "map_ms")), st.median(col(p, "maxrss_kb")) / 1024) for p in progs}
spread = {p: (min(col(p, "map_ms")), max(col(p, "map_ms"))) for p in med}
t, m, k = med["tamreen"], med["minimal_qt"], med["kbruch"]
ok = lambda b: "**met**" if b else "**NOT met**"
print(f"Command: `{command}`\n")
print(f"Run: {context}; {rounds} interleaved rounds after one warm-up start each; each program is left running 1 s after its window maps, then ended, and its peak RSS read by wait4.\n")
print("| program | map time, median (min–max) | peak RSS, median |")
print("| --- | --- | --- |")
names = {"tamreen": "tamreen (login window)", "minimal_qt": "minimal Qt 6 window", "kbruch": f"KBruch ({kbv.strip() or 'Debian kbruch'}, Qt 5 / KF5)",
         "minimal_qt_linked": "context: the minimal window with libsodium and Qt SVG loaded"}
for p in progs:
    print(f"| {names[p]} | {med[p][0]:.0f} ms ({spread[p][0]:.0f}–{spread[p][1]:.0f}) | {med[p][1]:.1f} MB |")
print()
print("| goal | figure | result |")
print("| --- | --- | --- |")
print(f"| time within 1.3× the minimal Qt window | {t[0]/m[0]:.2f}× (medians; fastest starts: {spread['tamreen'][0]/spread['minimal_qt'][0]:.2f}×) | {ok(t[0]/m[0] <= 1.3)} |")
print(f"| memory within +25 MB of the minimal Qt window | {t[1]-m[1]:+.1f} MB | {ok(t[1]-m[1] <= 25)} |")
print(f"| faster than KBruch | {t[0]/k[0]:.2f}× KBruch's time | {ok(t[0] < k[0])} |")
print(f"| smaller than KBruch | {t[1]/k[1]:.2f}× KBruch's memory ({t[1]-k[1]:+.1f} MB) | {ok(t[1] < k[1])} |")
l = med["minimal_qt_linked"]
print(f"\nOf tamreen's {t[0]-m[0]:.0f} ms over the minimal window (medians), {l[0]-m[0]:.0f} ms is loading the libraries it needs beyond Qt Widgets "
      f"(the minimal window with them linked in); the rest is its own start: the login window's widgets, the data files, "
      f"the message of the day from the server.\n")
print("Windows seen in the warm-up starts:\n")
print("```")
print(open(windows).read().rstrip())
print("```")
PY
cat "$fragment"
update_readme startup "$fragment"
