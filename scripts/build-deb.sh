#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian source package and the binary packages libquill1,
# libquill-dev and quill (with their -dbgsym packages) from debian/, with
# dpkg-buildpackage -us -uc, away from the working tree:
#   scripts/build-deb.sh [output dir [architecture]]
# The output dir is made anew (default: build-deb/ in the tree); the packages
# are for the given Debian architecture (default: the machine's), cross
# built for another one (i386 on amd64: crossbuild-essential-i386 and the
# i386 Build-Depends, as scripts/install-deps.sh installs them).
# The upstream tarball quill_<version>.orig.tar.xz holds the tree's files
# that git knows or would add, without debian/; the source is unpacked from
# it beside it, and the packages, the .dsc and the .changes land there too.
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES pass through (parallel=<every
# processor> by default; nocheck in both leaves out the tests at build time).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$repo/build-deb}")
arch=${2:-$(dpkg-architecture -qDEB_BUILD_ARCH)}
[[ $repo/ != "$out"/* ]] || { echo "$out holds the tree: give another output folder" >&2; exit 2; }

version=$(dpkg-parsechangelog -l "$repo/debian/changelog" -S Version)
upstream=${version%-*}
project=$(sed -n 's/^project(Quill VERSION \([^ ]*\) .*/\1/p' "$repo/CMakeLists.txt")
[[ $upstream == "$project" ]] ||
  { echo "debian/changelog has version $upstream, CMakeLists.txt $project" >&2; exit 1; }
stamp=$(dpkg-parsechangelog -l "$repo/debian/changelog" -S Timestamp)

# The files of the tree, as git sees them: upstream's and those of debian/.
upstreamFiles=() debianFiles=()
while IFS= read -r -d '' file; do
  [[ -f $repo/$file ]] || continue  # removed, not yet committed
  if [[ $file == debian/* ]]; then debianFiles+=("$file"); else upstreamFiles+=("$file"); fi
done < <(git -c safe.directory="$repo" -C "$repo" ls-files -z --cached --others --exclude-standard)

rm -rf "$out"
mkdir -p "$out"
orig=$out/quill_$upstream.orig.tar.xz
printf '%s\0' "${upstreamFiles[@]}" |
  tar -C "$repo" --null -T - --sort=name --mtime="@$stamp" --owner=0 --group=0 --numeric-owner \
    --transform="s|^|quill-$upstream/|" -cJf "$orig"
tar -C "$out" -xf "$orig"
printf '%s\0' "${debianFiles[@]}" | tar -C "$repo" --null -T - -cf - | tar -C "$out/quill-$upstream" -xf -

case " ${DEB_BUILD_OPTIONS:-} " in
  *" parallel="*) ;;
  *) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)" ;;
esac
if ! (cd "$out/quill-$upstream" && dpkg-buildpackage -us -uc --host-arch="$arch") > "$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  echo "dpkg-buildpackage failed: $out/build.log" >&2
  exit 1
fi
ls "$out"/*.dsc "$out"/*.changes "$out"/*.deb
