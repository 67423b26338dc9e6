#!/usr/bin/env bash
# bench/first_start.sh [REPOSITORY]: a new user's first start. Clones REPOSITORY
# (default: this one) into a temporary folder, runs ./run.sh there on a private Xvfb
# display, as a fresh terminal would (no ccache, no runtime folder), and reports the
# seconds until the login window Form1 is on the screen, and run.sh's terminal output;
# then the same for a second start of the same clone, which must print the same passwords.
# The packages are assumed installed (run.sh installs them otherwise, which is not timed apart).
set -euo pipefail
repo=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
work=$(mktemp -d)
xvfb="" run=""
cleanup() {
  [[ -n $run ]] && stop_run
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
git clone -q "$repo" "$work/tamreen"
for d in $(seq 200 260); do [[ -e /tmp/.X11-unix/X$d || -e /tmp/.X$d-lock ]] || break; done
Xvfb ":$d" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$d"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# start_once NAME: runs ./run.sh, waits for Form1 and sets $seconds; run.sh, the
# program and the server stay running in the process group $run.
start_once() {
  local start end
  start=$(date +%s.%N)
  setsid env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER -u XDG_RUNTIME_DIR \
    HOME="$work/home" "$work/tamreen/run.sh" >"$work/$1.txt" 2>&1 &
  run=$!
  until xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1; do
    kill -0 "$run" 2>/dev/null || { cat "$work/$1.txt"; echo "run.sh ended without a login window"; exit 1; }
    sleep 0.2
  done
  end=$(date +%s.%N)
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
}
# Ends run.sh, the program and the server (one process group), and waits until the
# group is gone and the window with it.
stop_run() {
  kill -- -"$run" 2>/dev/null || true
  for _ in $(seq 100); do
    pgrep -g "$run" >/dev/null || break
    sleep 0.1
  done
  kill -KILL -- -"$run" 2>/dev/null || true
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1 || break
    sleep 0.1
  done
  run=""
}
start_once first
first=$seconds
sleep 1
stop_run
start_once second
second=$seconds
sleep 1
stop_run
printf 'first start to the login window: %s s; second start: %s s (nproc %s, TAMREEN_JOBS %s, load %s)\n' \
  "$first" "$second" "$(nproc)" "${TAMREEN_JOBS:-nproc}" "$(cut -d' ' -f1-3 /proc/loadavg)"
echo "run.sh printed $(wc -l <"$work/first.txt") lines the first time:"
sed 's/^/  | /' "$work/first.txt"
if diff <(grep password "$work/first.txt") <(grep password "$work/second.txt") >/dev/null; then
  echo "the second start printed the same demo passwords"
else
  echo "the demo passwords changed between the starts"
  exit 1
fi
