#!/usr/bin/env bash
# The showcase's slide menus under Xvfb, driven with xdotool: hovering over a menu's face opens
# it (rows appear on the screen), a click on a row is printed with the row's index, and moving
# away closes it again; for a menu opening downwards and one opening upwards.
# Argument: the program; the showcase is found beside it in the build folder.
set -euo pipefail
here=$(dirname "$0")
showcase="$(dirname "${1:?program}")/tools/showcase/showcase"
[ -x "$showcase" ] || { echo "no showcase at $showcase"; exit 1; }
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"

e2e_screen plain
e2e_start_showcase "$showcase" --menus
read -r _ _ wx wy wh _ _ _ _ _ ux uy uh <"$e2e_work/ready.txt"
e2e_background="#46826E"

# check NAME FACE_X FACE_Y FAR_Y ROW_Y EXPECTED
check() {
  local name=$1 fx=$2 fy=$3 far=$4 row=$5 expected=$6
  settles "$fx" "$far" no || fail "the $name menu is open before any hover"
  xdotool mousemove "$fx" "$fy"
  settles "$fx" "$far" yes || fail "hovering did not open the $name menu"
  xdotool mousemove "$fx" "$row"
  click_reported "$expected"
  xdotool mousemove 5 5
  settles "$fx" "$far" no || fail "leaving did not close the $name menu"
}

# The words menu opens downwards: row k's middle lies k rows below the face's; the far end, the
# bottom edge under row 7, shows once the menu is fully open. Row 3 is "Blue".
check words "$wx" "$wy" $((wy + 7 * wh + wh / 2 + 1)) $((wy + 3 * wh)) "click words 3"
# The upward menu: five rows above the face (and two spare lines); its top edge shows once it is
# fully open. Row 4 is "Three".
check up "$ux" "$uy" $((uy - 5 * uh - uh / 2 - 2)) $((uy - 2 * uh - 2)) "click up 4"
running || fail "the showcase ended: $(cat "$e2e_work/err.txt")"
echo "slide menus test passed"
