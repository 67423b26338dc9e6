#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with ctest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tools/setup.sh
source "$root/tools/setup.sh"
tamreen_install run test package
tamreen_runtime_folder
tamreen_test_locale
tamreen_build "$root" "$root/build" -DTAMREEN_BUILD_TESTS=ON
cd "$root/build"
export QT_QPA_PLATFORM=offscreen
# The PostgreSQL tests run here; a cluster that does not start fails them, never skips.
export TAMREEN_TEST_REQUIRE_PG=1
ctest --output-on-failure -j"$(nproc)" --timeout 600
cd "$root"
# Every parser under libFuzzer for a bounded time (longer: tests/fuzz/run.sh 600),
# then the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
"$root/tests/fuzz/run.sh" 30
"$root/tools/sanitize.sh"
