#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the build tree into a fresh prefix and runs the installed programs
# from an unrelated working directory that offers decoy libraries.
# Arguments: the cmake command, the build tree, its library folder under the
# prefix (lib, or lib/<multiarch> in the Debian build).
set -eu
cmake=$1
build=$2
libdir=$3
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cmake" --install "$build" --prefix "$scratch/prefix" > /dev/null
exercises=$scratch/prefix/libexec/quill
# runPathsOf <program...>: their run paths, each once.
runPathsOf() {
  for p in "$@"; do readelf -d "$p" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p'; done | sort -u
}
installedRunPaths=$(runPathsOf "$scratch"/prefix/bin/*)
if [ "$installedRunPaths" != "\$ORIGIN/../$libdir" ]; then
  echo "installed run paths: $installedRunPaths"
  exit 1
fi
# hello finds libgreet in lib/ beside it, as in the build tree.
exerciseRunPaths=$(runPathsOf "$exercises/hello")
if [ "$exerciseRunPaths" != '$ORIGIN/lib' ]; then
  echo "installed run paths of the exercises: $exerciseRunPaths"
  exit 1
fi
"$here/runPaths.sh" "$scratch"/prefix/bin/* "$exercises/hello" "$exercises/ptrwalk" "$exercises/passthru"

# A library of the wrong kind under the name hello loads, where a run path
# taken from the working directory would find it.
mkdir -p "$scratch/work/lib"
cp "$build/lib/libQuill.so" "$scratch/work/libgreet.so"
cp "$build/lib/libQuill.so" "$scratch/work/lib/libgreet.so"
cd "$scratch/work"

"$build/sortdemo/rankdemo/rankdemo" > "$scratch/rankdemo.expected"
"$scratch/prefix/bin/rankdemo" > "$scratch/rankdemo.out"
cmp "$scratch/rankdemo.expected" "$scratch/rankdemo.out"

printf 'Hello World! \nHello World2! \n' > "$scratch/hello.expected"
"$exercises/hello" > "$scratch/hello.out"
cmp "$scratch/hello.expected" "$scratch/hello.out"
