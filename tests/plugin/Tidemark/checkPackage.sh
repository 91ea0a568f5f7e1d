#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# checkPackage.sh <zip> <built Tidemark.dll> <objdump> <expected file format>
# The package holds exactly plugins/Tidemark/ with the DLL as built, for the
# expected machine, the read-me and the project's licence, both plain ASCII
# text with CR LF line ends.
set -euo pipefail
zip=$1 dll=$2 objdump=$3 format=$4
license=$(dirname "$0")/../../../LICENSE

files=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' plugins/Tidemark/LICENSE.txt plugins/Tidemark/Tidemark-readme.txt plugins/Tidemark/Tidemark.dll)
if [[ "$files" != "$expected" ]]; then
  printf 'unexpected contents of %s:\n%s\n' "$zip" "$files"
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
folder=$work/plugins/Tidemark
cmp "$folder/Tidemark.dll" "$dll"
actual=$("$objdump" -f "$folder/Tidemark.dll" | sed -n 's/.*file format //p')
if [[ "$actual" != "$format" ]]; then
  echo "packaged DLL is $actual, expected $format"
  exit 1
fi

status=0
for text in Tidemark-readme.txt LICENSE.txt; do
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$folder/$text"; then
    echo "$text is not plain ASCII text"; status=1
  fi
  lines=$(wc -l < "$folder/$text")
  crlf=$(grep -c $'\r$' "$folder/$text" || true)
  if [[ $lines -eq 0 || $crlf -ne $lines ]] || [[ -n $(tail -c 1 "$folder/$text" | tr -d '\n') ]]; then
    echo "$text: $crlf of $lines lines end in CR LF"; status=1
  fi
done
tr -d '\r' < "$folder/LICENSE.txt" | cmp - "$license" || { echo "LICENSE.txt is not the project's licence"; status=1; }
for needed in 'Tidemark.ini' 'plugins\Tidemark' '%APPDATA%\Notepad++\plugins\config'; do
  grep -qF "$needed" "$folder/Tidemark-readme.txt" || { echo "the read-me does not name $needed"; status=1; }
done
[[ $status -eq 0 ]] && echo "$zip: DLL ($actual), read-me and licence"
exit $status
