#!/usr/bin/env bash
# checkPackage.sh <zip> <built Tidemark.dll> <objdump> <expected file format>
# The package holds exactly plugins/Tidemark/Tidemark.dll, the DLL as built,
# for the expected machine.
set -euo pipefail
zip=$1 dll=$2 objdump=$3 format=$4

files=$(unzip -Z1 "$zip" | grep -v '/$')
if [[ "$files" != "plugins/Tidemark/Tidemark.dll" ]]; then
  printf 'unexpected contents of %s:\n%s\n' "$zip" "$files"
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
cmp "$work/plugins/Tidemark/Tidemark.dll" "$dll"
actual=$("$objdump" -f "$work/plugins/Tidemark/Tidemark.dll" | sed -n 's/.*file format //p')
if [[ "$actual" != "$format" ]]; then
  echo "packaged DLL is $actual, expected $format"
  exit 1
fi
echo "$zip: plugins/Tidemark/Tidemark.dll ($actual)"
