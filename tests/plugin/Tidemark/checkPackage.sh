#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# checkPackage.sh <zip> <list entry> <built Tidemark.dll> <objdump> <expected file format>
# The zip installs as the editor's Plugins Admin installs it from the list
# entry: unzipped into plugins\<folder-name>\, it gives
# plugins\Tidemark\Tidemark.dll, the DLL as built, for the expected machine,
# with the read-me and the project's licence beside it (plain ASCII text,
# CR LF) and nothing else. The entry is JSON with every member the list
# gives a plug-in; its id is the zip's SHA-256 in upper-case hexadecimal
# and its version that of the DLL's version block.
set -euo pipefail
zip=$1 entry=$2 dll=$3 objdump=$4 format=$5
license=$(dirname "$0")/../../../LICENSE
status=0
fail() { echo "$*"; status=1; }

# member=value lines of the entry; a member that is not a non-empty string fails.
members=$(perl -MJSON::PP -0777 -e '
  my $entry = decode_json(<STDIN>);
  for my $name (qw(folder-name display-name version npp-compatible-versions id repository description author homepage)) {
    my $value = $entry->{$name};
    die "member $name is not a non-empty string\n" unless defined $value && !ref $value && $value ne "";
    print "$name=$value\n";
  }
  my @extra = grep { !/^(folder-name|display-name|version|npp-compatible-versions|id|repository|description|author|homepage)$/ } keys %$entry;
  die "members the list does not know: @extra\n" if @extra;' < "$entry") || { echo "$entry is not a list entry"; exit 1; }
member() { sed -n "s/^$1=//p" <<< "$members"; }

folder=$(member folder-name)
[[ $folder == Tidemark ]] || fail "folder-name is $folder, not Tidemark"
id=$(sha256sum "$zip" | cut -d' ' -f1 | tr a-f A-F)
[[ $(member id) == "$id" ]] || fail "id is $(member id), the zip's SHA-256 is $id"
[[ $(member repository) == */"$(basename "$zip")" ]] || fail "repository $(member repository) is not this zip"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
installed=$work/plugins/$folder
mkdir -p "$installed"
unzip -q "$zip" -d "$installed"
files=$(cd "$installed" && find . -mindepth 1 | sort)
expected=$(printf '%s\n' ./LICENSE.txt ./Tidemark-readme.txt "./$folder.dll")
[[ "$files" == "$expected" ]] || { printf 'plugins/%s/ from %s holds:\n%s\n' "$folder" "$zip" "$files"; exit 1; }
cmp "$installed/$folder.dll" "$dll"
actual=$("$objdump" -f "$installed/$folder.dll" | sed -n 's/.*file format //p')
[[ "$actual" == "$format" ]] || fail "installed DLL is $actual, expected $format"

# The file version of the DLL's fixed version information (VS_FIXEDFILEINFO:
# signature 0xFEEF04BD, structure version, then the version's high and low
# double words), as a.b.c.d.
dllVersion=$(perl -0777 -ne '
  my $at = index($_, pack("V", 0xFEEF04BD));
  die "no version block\n" if $at < 0;
  my ($high, $low) = unpack("V2", substr($_, $at + 8, 8));
  printf "%d.%d.%d.%d\n", $high >> 16, $high & 0xFFFF, $low >> 16, $low & 0xFFFF;' "$installed/$folder.dll")
[[ $(member version) == "$dllVersion" ]] || fail "version is $(member version), the DLL's is $dllVersion"

for text in Tidemark-readme.txt LICENSE.txt; do
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$installed/$text"; then
    fail "$text is not plain ASCII text"
  fi
  lines=$(wc -l < "$installed/$text")
  crlf=$(grep -c $'\r$' "$installed/$text" || true)
  if [[ $lines -eq 0 || $crlf -ne $lines ]] || [[ -n $(tail -c 1 "$installed/$text" | tr -d '\n') ]]; then
    fail "$text: $crlf of $lines lines end in CR LF"
  fi
done
tr -d '\r' < "$installed/LICENSE.txt" | cmp - "$license" || fail "LICENSE.txt is not the project's licence"
for needed in 'Tidemark.ini' 'plugins\Tidemark' '%APPDATA%\Notepad++\plugins\config' 'Plugins Admin'; do
  grep -qF "$needed" "$installed/Tidemark-readme.txt" || fail "the read-me does not name $needed"
done
[[ $status -eq 0 ]] && echo "$zip: installs as plugins/$folder/$folder.dll ($actual, version $dllVersion), entry $entry"
exit $status
