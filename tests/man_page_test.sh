#!/usr/bin/env bash
# The manual page modeler(1) is in step with the program: it renders
# without a warning from man, every option that `modeler --help` shows is an
# item of its OPTIONS section and every item there is an option of --help,
# and it quotes the line `modeler --version` prints.
set -euo pipefail
modeler=${1:?usage: man_page_test.sh MODELER MAN_PAGE}
page=${2:?usage: man_page_test.sh MODELER MAN_PAGE}
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Rendering: man's own warnings (groff's, about the page's markup) fail it.
man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/warnings" ||
  fail "man cannot render $page: $(cat "$work/warnings")"
[ ! -s "$work/warnings" ] || fail "man warns about $page: $(cat "$work/warnings")"
# The page as a reader sees it, as plain text (man's output to a pipe).
MANWIDTH=200 man -l "$page" >"$work/page.txt"

# The options of --help: each on an indented line of its own, the short
# form first where there is one ("  -h, --help ...").
status=0
env -u DISPLAY "$modeler" --help >"$work/help" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "modeler --help exited with $status: $(head -n 3 "$work/help")"
option='-[[:alnum:]]|--[[:alnum:]][[:alnum:]-]*'
options() {
  sed -nE "s/^[[:space:]]+(($option)(, ($option))*)([[:space:]].*)?\$/\1/p" | tr -s ', ' '\n\n' | sed '/^$/d' | sort -u
}
options <"$work/help" >"$work/help-options"
[ -s "$work/help-options" ] || fail "modeler --help shows no option: $(cat "$work/help")"

# The items of the page's OPTIONS section, rendered: the lines indented as
# an item's tag that start with a dash.
sed -n '/^OPTIONS$/,/^[A-Z]/p' "$work/page.txt" | grep -E '^ {7}-' | options >"$work/page-options"

missing=$(comm -23 "$work/help-options" "$work/page-options")
[ -z "$missing" ] || fail "options of --help that the manual page does not list: $(echo $missing)"
extra=$(comm -13 "$work/help-options" "$work/page-options")
[ -z "$extra" ] || fail "options of the manual page that --help does not show: $(echo $extra)"

version=$(env -u DISPLAY "$modeler" --version)
grep -qF "$version" "$work/page.txt" || fail "the manual page does not quote the version line '$version'"
echo "modeler(1) lists the options of --help: $(echo $(cat "$work/help-options")); it quotes '$version'"
