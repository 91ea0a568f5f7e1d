#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the image of Tidemark.dll: it imports only system DLLs and exports
# exactly the editor's six entry points under their plain names.
#   checkDllImage.sh <objdump> <Tidemark.dll>
set -euo pipefail
objdump=$1 dll=$2
headers=$("$objdump" -p "$dll")
status=0

system_dlls='^(kernel32|user32|gdi32|shell32|shlwapi|version|ole32|oleaut32|comctl32|comdlg32|advapi32|msvcrt)\.dll$'
while read -r name; do
  if ! grep -qiE "$system_dlls" <<< "$name"; then
    echo "imports a DLL that is not part of the system: $name"
    status=1
  fi
done < <(sed -n 's/^\s*DLL Name: //p' <<< "$headers")

exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<< "$headers" |
  sed -n 's/^\s*\[ *[0-9]*\] //p' | sort | tr '\n' ' ')
expected='beNotified getFuncsArray getName isUnicode messageProc setInfo '
if [[ "$exports" != "$expected" ]]; then
  echo "exports: '$exports'"
  echo "expected: '$expected'"
  status=1
fi
exit $status
