#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz, replays every saved failing input of tests/fuzz/regressions/, then
# fuzzes each target for SECONDS from its seeds in tests/fuzz/corpus/. Fails on any
# crash, sanitizer report, leak, time-out or broken property.
#
# Usage: tests/fuzz/run.sh [SECONDS]        (default 30 per target, all in parallel)
#        tests/fuzz/run.sh 600 fuzz_server_request   (one target, longer)
# Environment: TAMREEN_FUZZ_BUILD (default <root>/build-fuzz), TAMREEN_FUZZ_JOBS
# (targets run at once; default: all of them).
#
# What a run finds is kept in build-fuzz/findings/<target>/; to keep it as a
# regression, copy the file to tests/fuzz/regressions/<target>/.
set -euo pipefail
seconds=${1:-30}
shift || true
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${TAMREEN_FUZZ_BUILD:-$root/build-fuzz}

all_targets=(fuzz_parse_number fuzz_counts_list fuzz_credentials fuzz_record_file fuzz_number_words
  fuzz_server_request)
if [[ $# -gt 0 ]]; then targets=("$@"); else targets=("${all_targets[@]}"); fi
jobs=${TAMREEN_FUZZ_JOBS:-${#targets[@]}}

# shellcheck source=tools/setup.sh
source "$root/tools/setup.sh"
tamreen_install run test package
# clang with its libFuzzer runtime (Debian keeps that in libclang-rt-dev, which the
# clang package only recommends).
can_fuzz() {
  command -v clang++ >/dev/null && command -v clang >/dev/null &&
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o /dev/null 2>/dev/null
}
if ! can_fuzz; then
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
  can_fuzz || { echo "fuzz: clang cannot build a libFuzzer target here" >&2; exit 1; }
fi

cmake -S "$here/project" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# Scratch files (ser.mdb, the record files, the database) live in memory when it can.
scratch_base=/tmp
if [[ -d /dev/shm && -w /dev/shm ]]; then scratch_base=/dev/shm; fi
scratch=$(mktemp -d "$scratch_base/tamreen-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
logs=$build/logs
findings=$build/findings
mkdir -p "$logs"

# One target: its regressions once each, then fuzzing from its seeds. New inputs go
# to a scratch corpus, so the checked-in seeds never grow by themselves.
fuzz_one() {
  local t=$1 bin=$build/$1 log=$logs/$1.log
  local dict=() seeds=$here/corpus/$1 regressions=$here/regressions/$1
  [[ -f $here/dict/$t.dict ]] && dict=(-dict="$here/dict/$t.dict")
  mkdir -p "$findings/$t" "$scratch/corpus/$t"
  {
    local status=0
    shopt -s nullglob
    local saved=("$regressions"/*)
    if [[ ${#saved[@]} -gt 0 ]]; then
      echo "== $t: replaying ${#saved[@]} regression input(s)"
      for f in "${saved[@]}"; do
        if "$bin" -runs=1 "$f"; then
          echo "== $t: regression $(basename "$f") passes"
        else
          echo "== $t: regression $(basename "$f") FAILS"
          status=1
        fi
      done
    fi
    # Fuzzing goes on after a failing regression, so one known fault hides no other.
    echo "== $t: fuzzing for ${seconds}s"
    "$bin" "${dict[@]}" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$findings/$t/" "$scratch/corpus/$t" "$seeds" || status=1
    return $status
  } >"$log" 2>&1
}

failed=()
passed=()
running=0
start=$SECONDS
for t in "${targets[@]}"; do
  if [[ $running -ge $jobs ]]; then
    wait -n || true
    running=$((running - 1))
  fi
  rm -f "$logs/$t.rc"
  (if fuzz_one "$t"; then echo 0; else echo 1; fi >"$logs/$t.rc") &
  running=$((running + 1))
done
wait
for t in "${targets[@]}"; do
  if [[ "$(cat "$logs/$t.rc" 2>/dev/null)" == 0 ]]; then
    passed+=("$t")
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$t.log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz: $t passed ($execs inputs)"
  else
    failed+=("$t")
    echo "fuzz: $t FAILED; log $logs/$t.log, input in $findings/$t/"
    grep -E 'FAILS|\*\*\* |ERROR:|SUMMARY:|Test unit written' "$logs/$t.log" | head -n 20 | sed "s/^/  $t| /" || true
    echo "  $t| ... last lines of the log:"
    tail -n 40 "$logs/$t.log" | sed "s/^/  $t| /"
  fi
done
echo "fuzz: ${#targets[@]} targets, ${seconds}s each, $((SECONDS - start))s in all"
echo "fuzz: ${#passed[@]} passed, ${#failed[@]} failed"
[[ ${#failed[@]} -eq 0 ]]
