#!/usr/bin/env bash
# bench/first_start.sh [REPOSITORY]: a new user's first start. Clones REPOSITORY
# (default: this one) into a temporary folder, runs ./run.sh there on a private Xvfb
# display, as a fresh terminal would (no ccache, no runtime folder), and reports the
# seconds until the login window Form1 is on the screen, and run.sh's terminal output.
# The packages are assumed installed (run.sh installs them otherwise, which is not timed apart).
set -euo pipefail
repo=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
work=$(mktemp -d)
xvfb="" run=""
cleanup() {
  [[ -n $run ]] && kill -- -"$run" 2>/dev/null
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
start=$(date +%s.%N)
setsid env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER -u XDG_RUNTIME_DIR \
  HOME="$work/home" "$work/tamreen/run.sh" >"$work/out.txt" 2>&1 &
run=$!
until xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1; do
  kill -0 "$run" 2>/dev/null || { cat "$work/out.txt"; echo "run.sh ended without a login window"; exit 1; }
  sleep 0.2
done
end=$(date +%s.%N)
sleep 1
printf 'first start to the login window: %.1f s (nproc %s, TAMREEN_JOBS %s, load %s)\n' \
  "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" "$(nproc)" "${TAMREEN_JOBS:-nproc}" "$(cut -d' ' -f1-3 /proc/loadavg)"
echo "run.sh printed $(wc -l <"$work/out.txt") lines:"
sed 's/^/  | /' "$work/out.txt"
