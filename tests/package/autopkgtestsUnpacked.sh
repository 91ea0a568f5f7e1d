#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# autopkgtestsUnpacked.sh <package dir> <source tree>
# Every test of debian/tests/control, run from the source tree as
# autopkgtest runs it, on the packages unpacked into a scratch root instead
# of installed: the programs by name from the root, the library, its CMake
# package and its pkg-config file from there too.
set -euo pipefail
dir=$1 source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
for deb in "$dir"/*.deb; do dpkg-deb -x "$deb" "$root"; done
# The packages' architecture, which may be another than the machine's: then
# the tests build with the cross compiler for it.
arch=$(dpkg-deb -f "$dir"/libquill1_*.deb Architecture)
multiarch=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2> /dev/null)
if [[ $arch != "$(dpkg-architecture -qDEB_BUILD_ARCH)" ]]; then
  export CC="$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_TYPE 2> /dev/null)-gcc"
fi

export PATH="$root/usr/bin:$PATH" LD_LIBRARY_PATH="$root/usr/lib/$multiarch"
export CMAKE_PREFIX_PATH="$root/usr" PKG_CONFIG_SYSROOT_DIR="$root"
export PKG_CONFIG_LIBDIR="$root/usr/lib/$multiarch/pkgconfig"
tests=$(sed -n 's/^Tests: *//p' "$source/debian/tests/control")
[[ -n $tests ]] || { echo "no test in debian/tests/control"; exit 1; }
status=0
for test in $tests; do
  export AUTOPKGTEST_TMP=$scratch/tmp-$test
  mkdir "$AUTOPKGTEST_TMP"
  (cd "$source" && "debian/tests/$test") || { echo "$test failed"; status=1; }
done
exit $status
