#!/usr/bin/env bash
# Builds the benchmarks (Release, build-bench/), runs every figure and rewrites the
# figure blocks of bench/README.md, then records how long the whole run took.
#   bench/run_all.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
started=$(date +%s)
bench_install
bench_build >/dev/null
export BENCH_SKIP_BUILD=1
"$BENCH_DIR/startup.sh"
"$BENCH_DIR/verdict.sh"
"$BENCH_DIR/server_load.sh"
"$BENCH_DIR/scale.sh"
"$BENCH_DIR/server_engine.sh"
"$BENCH_DIR/report.sh"
"$BENCH_DIR/district.sh"
elapsed=$(( $(date +%s) - started ))
fragment=$RESULTS/runall.md
echo "Last full run: \`bench/run_all.sh\` took $((elapsed / 60)) min $((elapsed % 60)) s (build included), finished $(date -u '+%Y-%m-%d %H:%M UTC'); load average at the end $(cut -d' ' -f1-3 /proc/loadavg)." >"$fragment"
update_readme runall "$fragment"
cat "$fragment"
