#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# lintDebianPackages.sh <package dir>
# lintian with every tag shown finds no error and no warning in the packages;
# the tags it may still show are listed below with their reasons. Every ELF
# file is hardened as the distribution's flags make it.
set -euo pipefail
packages=("$1"/*.deb)
[[ -e ${packages[0]} ]] || { echo "no package in $1"; exit 1; }

# tag: why it stays
declare -A accepted=(
  [binary-has-unneeded-section]="CPack strips with plain strip, which keeps the .comment section of the C run-time start files"
  [exit-in-shared-library]="funcSortKeys ends the process with status 1 on an unknown type name; its callers rely on that"
)

report=$(lintian -EvIL +pedantic --tag-display-limit 0 "${packages[@]}" 2> /dev/null)
status=0
while read -r kind package tag _; do
  [[ -n "$kind" ]] || continue
  case $kind in
    E: | W:) echo "lintian: $kind $package $tag"; status=1 ;;
    *)
      if [[ -n ${accepted[$tag]:-} ]]; then
        echo "accepted: $kind $package $tag (${accepted[$tag]})"
      else
        echo "lintian: $kind $package $tag (not accepted: fix it, or add it with a reason)"; status=1
      fi ;;
  esac
done <<< "$report"

# Hardening: PIE programs, read-only relocations resolved at start, and the
# fortified and stack-protected variants of the library calls.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for package in "${packages[@]}"; do dpkg-deb -x "$package" "$work"; done
symbols=""
while IFS= read -r -d '' file; do
  file "$file" | grep -q ELF || continue
  headers=$(readelf -lhd "$file")
  grep -q 'GNU_RELRO' <<< "$headers" || { echo "$file: no RELRO"; status=1; }
  grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<< "$headers" || { echo "$file: not bound at start (-z now)"; status=1; }
  grep -q 'Type: *DYN' <<< "$headers" || { echo "$file: not position-independent"; status=1; }
  symbols+=$(readelf --dyn-syms -W "$file")
done < <(find "$work" -type f -print0)
grep -q '__stack_chk_fail' <<< "$symbols" || { echo "no stack protector in any binary"; status=1; }
grep -Eq '__[a-z]+_chk' <<< "$symbols" || { echo "no fortified call in any binary"; status=1; }
exit $status
