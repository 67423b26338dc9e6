#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with ctest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tools/setup.sh
source "$root/tools/setup.sh"
tamreen_install
tamreen_test_locale
tamreen_build "$root" "$root/build"
cd "$root/build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j"$(nproc)" --timeout 600
cd "$root"
# Every parser under libFuzzer for a bounded time (longer: tests/fuzz/run.sh 600),
# then the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
"$root/tests/fuzz/run.sh" 30
"$root/tools/sanitize.sh"
