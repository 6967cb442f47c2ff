#!/usr/bin/env bash
# Installs the built modeler into a scratch prefix and checks what a desktop
# needs to list it: the executable, a valid desktop entry and its icon.
set -euo pipefail
build_dir=${1:?usage: install_test.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/modeler" || { echo "FAIL: no bin/modeler"; exit 1; }
entry="$prefix/share/applications/torvel-modeler.desktop"
test -f "$entry" || { echo "FAIL: no desktop entry"; exit 1; }
desktop-file-validate "$entry"
grep -qx 'Categories=Graphics;3DGraphics;' "$entry" || { echo "FAIL: categories"; exit 1; }
icon=$(sed -n 's/^Icon=//p' "$entry")
test -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" || { echo "FAIL: no icon $icon"; exit 1; }
echo "installed: bin/modeler, $entry, icon $icon"
