#!/usr/bin/env bash
# Installs, with apt-get, whatever the machine lacks for one purpose. Sourced by
# run.sh (running), test.sh (running and testing) and tools/package.sh (packaging).
set -euo pipefail

# Building and running the program and the server.
TAMREEN_RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libcurl4-openssl-dev libsodium-dev libsqlite3-dev libmicrohttpd-dev libicu-dev libcpp-httplib-dev
  fonts-noto-core
)
# The tests, fuzzers, benchmarks and screenshots.
TAMREEN_TEST_PACKAGES=(
  clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick
  curl chromium nodejs python3 locales
  # Only the tests need a PostgreSQL server and nginx; the program and a school's
  # server run without them.
  libpq-dev postgresql nginx-light
)
# Building and checking the Debian packages (tools/package.sh, the package test); the
# server's package speaks to PostgreSQL too.
TAMREEN_PACKAGE_PACKAGES=(
  dpkg-dev file lintian desktop-file-utils appstream systemd curl libpq-dev
)

# The packages of the named sets (run, test, package) that are not installed.
tamreen_missing_packages() {
  local missing=() set p
  for set in "$@"; do
    local -n list="TAMREEN_${set^^}_PACKAGES"
    for p in "${list[@]}"; do
      dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    unset -n list
  done
  echo "${missing[@]:-}"
}

# tamreen_install SET...: installs what the sets need and the machine lacks.
tamreen_install() {
  local missing
  missing=$(tamreen_missing_packages "${@:-run}")
  [[ -z "$missing" ]] && return 0
  echo "Installing: $missing"
  local sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# A locale that writes numbers with a decimal comma, so the tests can prove that reading
# and writing numbers ignores the process locale.
tamreen_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  local sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "de_DE.UTF-8 not generated: the locale test is skipped"
}

# tamreen_build ROOT BUILD [CMAKE-ARGS...] [-- TARGETS...]: configures and builds
# the targets (all when none is given).
tamreen_build() {
  local root=$1 build=$2
  shift 2
  local configure=() targets=()
  while [[ $# -gt 0 && $1 != "--" ]]; do configure+=("$1"); shift; done
  [[ $# -gt 0 ]] && shift
  targets=("$@")
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
  if [[ ${#targets[@]} -gt 0 ]]; then
    cmake --build "$build" -j"${TAMREEN_JOBS:-$(nproc)}" --target "${targets[@]}"
  else
    cmake --build "$build" -j"${TAMREEN_JOBS:-$(nproc)}"
  fi
}

# Qt wants a private runtime folder and warns on every start without one: a stable
# one of this user's (the single-copy lock lives there), when none is set.
tamreen_runtime_folder() {
  [[ -n ${XDG_RUNTIME_DIR:-} ]] && return 0
  local runtime
  runtime=${TMPDIR:-/tmp}/tamreen-runtime-$(id -u)
  mkdir -p -m 0700 "$runtime"
  if [[ -O $runtime && ! -L $runtime ]]; then
    chmod 0700 "$runtime"
    export XDG_RUNTIME_DIR=$runtime
  fi
}
