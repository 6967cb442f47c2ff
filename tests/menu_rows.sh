# The menu's rows (tests/menu_rows.txt) and where the toolkit draws them in
# the controls window, for the end-to-end helpers and scripts/check-run.
# Source it.
MENU_ROWS_FILE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/menu_rows.txt"

# The menu bar's titles sit on this line; File's title is at MENU_TITLE_X.
MENU_TITLE_Y=12
FILE_TITLE_X=18
# A dropdown's first item is at MENU_FIRST_ITEM (x, y) below the File title;
# dividers take no height, so each item sits MENU_ITEM_PITCH pixels below
# the one above.
MENU_FIRST_ITEM=(40 36)
MENU_ITEM_PITCH=21

# Prints the labels of the items of menu $1 ("File", "Edit", ...), top to
# bottom, one a line.
menu_items() {
  awk -v menu="$1" '
    /^#/ { next }
    { label = $0; sub(/^[0-9]+ /, "", label) }
    inside && label == "-" { exit }
    inside { print label }
    label == menu { inside = 1 }
  ' "$MENU_ROWS_FILE"
}

# Prints the place of item $2 in menu $1, counted from 1, or fails.
menu_item_place() {
  local place
  place=$(menu_items "$1" | grep -nxF -- "$2" | cut -d: -f1)
  [ -n "$place" ] || return 1
  echo "$place"
}

# Prints the place of menu $1 in the menu bar, counted from 1, or fails.
menu_title_place() {
  local place
  place=$(awk '
    /^#/ { next }
    { label = $0; sub(/^[0-9]+ /, "", label) }
    label == "-" { inside = 0; next }
    !inside { print label; inside = 1 }
  ' "$MENU_ROWS_FILE" | grep -nxF -- "$1" | cut -d: -f1)
  [ -n "$place" ] || return 1
  echo "$place"
}
