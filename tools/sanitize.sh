#!/usr/bin/env bash
# Builds the program, the server and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer (g++, -DTAMREEN_SANITIZE=ON) in build-asan, and runs the
# whole ctest suite there. Any sanitizer report fails the run, also one written by a
# process that a test started and whose failure the test itself would not notice
# (the server, the program under Xvfb): every report goes to a file of its own, and
# one such file is enough to fail.
#
# Usage: tools/sanitize.sh [extra ctest arguments, e.g. -L backend or -R Words]
# Environment: TAMREEN_ASAN_BUILD (default <root>/build-asan), TAMREEN_JOBS.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TAMREEN_ASAN_BUILD:-$root/build-asan}
jobs=${TAMREEN_JOBS:-$(nproc)}

# shellcheck source=tools/setup.sh
source "$root/tools/setup.sh"
tamreen_install run test package

reports=$build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"

# Qt keeps a few allocations of its own until the process ends; tools/lsan.supp names
# only frames of Qt and the system libraries below it, never the program's own.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
# The program runs several times slower here: the end-to-end and fault tests wait longer
# for each state they wait for (they judge the state, never the time).
export TAMREEN_TEST_SLOWDOWN=${TAMREEN_TEST_SLOWDOWN:-3}

# The test lists are read by running each test binary while building, so the
# options above are already in force there.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMREEN_SANITIZE=ON \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >/dev/null
status=0
cmake --build "$build" -j"$jobs" || status=$?

if [[ $status -eq 0 ]]; then
  cd "$build"
  ctest --output-on-failure -j"$jobs" --timeout 900 "$@" || status=$?
fi

shopt -s nullglob
found=("$reports"/*)
if [[ ${#found[@]} -gt 0 ]]; then
  echo
  echo "sanitize: ${#found[@]} sanitizer report(s):"
  for f in "${found[@]}"; do
    echo "=== $f"
    cat "$f"
  done
  status=1
fi
if [[ $status -eq 0 ]]; then
  echo "sanitize: the whole suite passed under AddressSanitizer and UndefinedBehaviorSanitizer"
fi
exit $status
