#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# lintDebianPackages.sh <package dir>
# lintian with every tag shown, pedantic and experimental ones included,
# finds nothing in the upload (the .changes: the source package and every
# binary package) but the tags that debian/ overrides with their reasons.
# Every ELF file of the packages is hardened as the distribution's flags
# make it.
set -euo pipefail
changes=("$1"/*.changes)
[[ -e ${changes[0]} && ${#changes[@]} -eq 1 ]] || { echo "not one .changes in $1"; exit 1; }
status=0
uploaded=$(sed -n '/^Files:/,/^[^ ]/s/^ .* \(\S*\)$/\1/p' "${changes[0]}")
for pattern in 'quill_*.dsc' 'quill_*.orig.tar.xz' 'libquill1_*.deb' 'libquill-dev_*.deb' 'quill_*.deb' \
  'libquill1-dbgsym_*.deb' 'quill-dbgsym_*.deb'; do
  found=0
  for name in $uploaded; do
    # shellcheck disable=SC2053  # a pattern
    [[ $name == $pattern ]] && found=1
  done
  [[ $found -eq 1 ]] || { echo "${changes[0]} uploads no $pattern"; status=1; }
done

report=$(lintian -EIL +pedantic --tag-display-limit 0 "${changes[0]}" 2> /dev/null)
while IFS= read -r line; do
  case $line in
    [EWIPX]:\ *) echo "lintian: $line (fix it, or override it in debian/ with a reason)"; status=1 ;;
  esac
done <<< "$report"

# Hardening: PIE programs, read-only relocations resolved at start, and the
# fortified and stack-protected variants of the library calls. The -dbgsym
# packages hold only debugging data.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for package in "$1"/*.deb; do
  [[ $package == *-dbgsym_* ]] || dpkg-deb -x "$package" "$work"
done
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
