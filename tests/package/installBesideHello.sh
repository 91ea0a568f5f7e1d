#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# installBesideHello.sh <package dir>
# The packages unpacked into a scratch root as dpkg would lay them out: each
# program runs there by name with the root's library folder, the programs
# depend on the library of at least their own version and the development
# files on exactly theirs, and no file belongs to two packages, nor to
# Debian's hello (installed by scripts/install-deps.sh).
set -euo pipefail
dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "$*"; status=1; }

declare -A debs=()
for deb in "$dir"/*.deb; do debs[$(dpkg-deb -f "$deb" Package)]=$deb; done
for package in libquill1 libquill-dev quill libquill1-dbgsym quill-dbgsym; do
  [[ -n ${debs[$package]:-} ]] || { echo "no package $package in $dir"; exit 1; }
done
[[ ${#debs[@]} -eq 5 ]] || fail "packages other than libquill1, libquill-dev, quill and their -dbgsym: ${!debs[*]}"

version=$(dpkg-deb -f "${debs[libquill1]}" Version)
# The packages' architecture, which may be another than the machine's.
multiarch=$(dpkg-architecture -a "$(dpkg-deb -f "${debs[libquill1]}" Architecture)" -qDEB_HOST_MULTIARCH 2> /dev/null)
# package|the dependency on libquill1 it must carry
for dependency in "libquill-dev|libquill1 (= $version)" "quill|libquill1 (>= ${version%-*})"; do
  IFS='|' read -r package expected <<< "$dependency"
  depends=$(dpkg-deb -f "${debs[$package]}" Depends)
  [[ ", $depends," == *", $expected,"* ]] || fail "$package depends on [$depends], not on $expected"
done

# Files (not folders) of each package, and of Debian's hello.
files() { dpkg-deb --fsys-tarfile "$1" | tar -t | grep -v '/$' | sed 's|^\./|/|'; }
for package in "${!debs[@]}"; do files "${debs[$package]}" > "$scratch/$package.files"; done
dpkg-query -L hello > /dev/null 2>&1 || { echo "Debian's hello is not installed: run scripts/install-deps.sh"; exit 1; }
dpkg-query -L hello | while read -r path; do [[ -d $path ]] || echo "$path"; done > "$scratch/hello.files"
shared=$(sort "$scratch"/*.files | uniq -d)
[[ -z "$shared" ]] || fail "files in two packages: $shared"

root=$scratch/root
for package in "${!debs[@]}"; do dpkg-deb -x "${debs[$package]}" "$root"; done

# program, exit status and a piece of its output, started with no data files (quilldump, which reads only the files it is given, with --version).
cases=(
  "crewedit|1|file personnelTransactions.txt is unknown"
  "crewkeys|1|file editedPersonnelTrans.dat is unknown"
  "crewmerge|104|Info 100: personnel master file was created"
  "crewroll|100|Info 100 - file personnelMaster.dat is unknown"
  "hourscheck|1|file timeSheets.txt is unknown"
  "stockpad|0|Records read and sorted: 0"
  "rankdemo|0|as read:"
  "quilldump|0|quilldump (Quill) "
)
[[ $(ls "$root/usr/bin" | wc -l) -eq ${#cases[@]} ]] || fail "programs in quill: $(ls "$root/usr/bin")"
export PATH="$root/usr/bin:$PATH" LD_LIBRARY_PATH="$root/usr/lib/$multiarch"
for case in "${cases[@]}"; do
  IFS='|' read -r program expected text <<< "$case"
  work=$scratch/work-$program
  mkdir "$work"
  actual=0
  args=()
  [[ $program == quilldump ]] && args=(--version)  # it reads the files it is given
  # stockpad: an 80 x 30 terminal (script's); F1 ends it. The keys come from
  # a file: a program that ends without reading a pipe would fail its writer.
  printf '\033OP' > "$scratch/keys"
  run=("$program" "${args[@]}")
  [[ $program == stockpad ]] && run=(script -qec stockpad /dev/null)
  (cd "$work" && TERM=xterm LINES=30 COLUMNS=80 "${run[@]}" < "$scratch/keys" > "$scratch/$program.out") || actual=$?
  [[ $(command -v "$program") == "$root/usr/bin/$program" ]] || fail "$program is not the unpacked one"
  [[ $actual -eq $expected ]] || fail "$program: exit status $actual, expected $expected"
  grep -qF "$text" "$scratch/$program.out" || fail "$program: no \"$text\" in its output"
  library=$(LD_TRACE_LOADED_OBJECTS=1 "$program" | sed -n 's/^\s*libQuill.so.1 => \(\S*\).*/\1/p')
  if [[ $program != crewmerge && $program != rankdemo ]]; then
    [[ $library == "$root/usr/lib/$multiarch/libQuill.so.1" ]] || fail "$program loads libQuill.so.1 from [$library]"
  fi
done

# Debian's hello is still the one that answers to its name.
[[ $(/usr/bin/hello) == "Hello, world!" ]] || fail "Debian's hello does not greet"
exit $status
