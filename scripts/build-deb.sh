#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages libquill1, libquill-dev and quill: the products
# of the release preset, for /usr, with the distribution's hardening flags.
#   scripts/build-deb.sh [build dir [package dir]]
# Defaults: build-deb/ and build-deb/packages/. CMAKE_BUILD_PARALLEL_LEVEL
# sets the build's jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-deb}")
packages=$(realpath -m "${2:-$build/packages}")

eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: the preprocessor's flags go with the compilers'.
export CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS" LDFLAGS
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Flags are read only when a build tree is configured for the first time.
rm -f "$build/CMakeCache.txt"
# Build type None: the optimisation comes from the flags above.
cmake --preset release -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr > /dev/null
cmake --build "$build" > /dev/null
rm -rf "$packages"
(cd "$build" && cpack -G DEB -B "$packages" > /dev/null)
rm -rf "$packages/_CPack_Packages"
ls "$packages"/*.deb
