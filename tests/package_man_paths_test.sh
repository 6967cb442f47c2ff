#!/usr/bin/env bash
# Every folder and file the installed manual page names is one the package
# installs: reads modeler(1) out of the Debian package and checks each
# absolute path in it against the package's own list of files. (Paths under
# ~ are the user's and are left out; so are relative names in examples.)
#
#   tests/package_man_paths_test.sh PACKAGE.deb
set -euo pipefail
deb=${1:?usage: package_man_paths_test.sh PACKAGE.deb}
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The package's paths, folders with a slash at the end: "./usr/bin/" -> "/usr/bin/".
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's/^\.//' | sort -u >"$work/files"
page=$(grep -m 1 '/man1/modeler\.1\.gz$' "$work/files") || fail "$deb holds no modeler.1.gz"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ".$page" | zcat >"$work/page"

# The page's text without its markup: "\-" is a hyphen, "\e" a backslash,
# "\(lq" and the like are quotes; a path ends at a blank or a quote.
sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/\\([a-z][a-z]/ /g' -e 's/\\&//g' "$work/page" |
  grep -oE '(^|[[:space:]"])/[A-Za-z0-9._/+-]+' | sed -E 's/^[[:space:]"]//; s/[.,;:]+$//' |
  sort -u >"$work/paths"
[ -s "$work/paths" ] || fail "the manual page in $deb names no path at all"

missing=()
while read -r path; do
  grep -qxF -- "$path" "$work/files" || missing+=("$path")
done <"$work/paths"
[ ${#missing[@]} -eq 0 ] ||
  fail "the manual page names paths that $(basename "$deb") does not install: ${missing[*]}"
# The page's own examples open a sample pose by its installed path.
grep -q '/examples/wave\.pos$' "$work/paths" || fail "the manual page names no installed sample pose"
echo "PASS: each of the $(wc -l <"$work/paths") paths modeler(1) names is in $(basename "$deb"): $(tr '\n' ' ' <"$work/paths")"
