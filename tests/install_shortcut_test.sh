#!/usr/bin/env bash
# The install shortcut and its removal, run as docs/installing.md gives
# them, after `bash scripts/run` has built build/: `cmake --install build
# --prefix ~/.local` installs everything, lists each file it wrote in
# build/install_manifest.txt, and puts a manual page there whose paths are
# all installed; the page's removal command then removes every one of
# them. scripts/check-run runs it in a clean root, from the project's folder.
#
#   tests/install_shortcut_test.sh [BUILD_DIR]     BUILD_DIR defaults to build
set -euo pipefail
build=${1:-build}
fail() { echo "FAIL: install shortcut: $*" >&2; exit 1; }
readme=docs/installing.md
[ -f "$readme" ] || fail "run it from the project's folder: no $readme here"

# The two commands as the page quotes them, build/ replaced by the folder
# given.
install_command=$(grep -o '`cmake --install build --prefix ~/.local`' "$readme" | head -n 1 | tr -d '`')
removal_command=$(grep -o "\`xargs [^\`]*install_manifest.txt\`" "$readme" | head -n 1 | tr -d '`')
[ -n "$install_command" ] || fail "docs/installing.md quotes no 'cmake --install build --prefix ~/.local'"
[ -n "$removal_command" ] || fail "docs/installing.md quotes no removal through install_manifest.txt"
install_command=${install_command//build/$build}
removal_command=${removal_command//build\//$build/}
prefix=$HOME/.local
[ ! -e "$prefix/bin/modeler" ] || fail "$prefix/bin/modeler is there before the install"

status=0
bash -c "${install_command//\~/\"\$HOME\"}" >"$build/install-shortcut.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "'$install_command' exited with $status: $(tail -n 3 "$build/install-shortcut.log")"
manifest=$build/install_manifest.txt
[ -s "$manifest" ] || fail "'$install_command' wrote no $manifest"
test -x "$prefix/bin/modeler" || fail "no $prefix/bin/modeler"
# The manifest names exactly the files the install put under the prefix.
find "$prefix" -type f | sort >"$build/installed-files"
sort "$manifest" >"$build/manifest-files"
cmp -s "$build/installed-files" "$build/manifest-files" ||
  fail "the manifest and the installed files differ: $(diff "$build/manifest-files" "$build/installed-files" | grep '^[<>]' | head -n 10 | tr '\n' ' ')"
count=$(wc -l <"$build/manifest-files")

# The installed manual page names the prefix's folders, and each exists.
page=$prefix/share/man/man1/modeler.1.gz
test -f "$page" || fail "no $page"
missing=()
while read -r path; do
  [ -e "$path" ] || missing+=("$path")
done < <(zcat "$page" | sed -e 's/\\-/-/g' | grep -oE "$prefix/[A-Za-z0-9._/+-]+" | sed -E 's/[.,;:]+$//' | sort -u)
[ ${#missing[@]} -eq 0 ] || fail "the installed manual page names paths that are not installed: ${missing[*]}"
zcat "$page" | grep -q "$prefix/share/doc/" || fail "the installed manual page does not name $prefix/share/doc/"

status=0
bash -c "$removal_command" >"$build/removal.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "'$removal_command' exited with $status: $(tail -n 3 "$build/removal.log")"
left=$(find "$prefix" -type f | head -n 10)
[ -z "$left" ] || fail "'$removal_command' left files: $(echo $left)"
echo "PASS: install shortcut: '$install_command' installed $count files and listed each in $manifest; its manual page names $prefix's folders; '$removal_command' removed them all"
