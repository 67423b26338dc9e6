#!/usr/bin/env bash
# Builds the Debian packages tamreen_<version>_amd64.deb (the program) and
# tamreen-server_<version>_amd64.deb (the server and its service) into dist/.
# Only the two programs are built, in build-package/, with Debian's hardening flags;
# CPack writes the packages and dpkg-shlibdeps finds their dependencies.
#
#   tools/package.sh [--build-dir DIR] [--out DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-package
out=$root/dist
while [[ $# -gt 0 ]]; do
  case $1 in
    --build-dir) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: tools/package.sh [--build-dir DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done

# shellcheck source=tools/setup.sh
source "$root/tools/setup.sh"
tamreen_install run package

# The flags Debian builds its own packages with (fortify, stack protector, relro, now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS

echo "Building the programs in $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DTAMREEN_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
rm -f "$build.configure.log"
cmake --build "$build" -j"${TAMREEN_JOBS:-$(nproc)}" --target tamreen tamreen-server tamreen_package_files >/dev/null

echo "Packaging into $out"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
mkdir -p "$out"
for deb in "$build"/*.deb; do
  mv -f "$deb" "$out/"
  echo "  $out/$(basename "$deb")"
done
