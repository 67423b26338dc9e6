#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need and the machine lacks.
# Sourced by run.sh and test.sh.
set -euo pipefail

TAMREEN_PACKAGES=(
  cmake ninja-build g++ pkg-config clang libclang-rt-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libcurl4-openssl-dev libsodium-dev libsqlite3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils imagemagick fonts-noto-core
  curl chromium nodejs python3
  libpq-dev
)
# Only the tests need a PostgreSQL server and nginx (test.sh adds them); the program
# and a school's server run without.
TAMREEN_TEST_PACKAGES=(postgresql nginx-light)

tamreen_missing_packages() {
  local missing=()
  for p in "${TAMREEN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

tamreen_install() {
  local missing
  missing=$(tamreen_missing_packages)
  [[ -z "$missing" ]] && return 0
  echo "Installing: $missing"
  local sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing
}

tamreen_build() {
  local root=$1 build=$2
  shift 2
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$build" -j"$(nproc)"
}
