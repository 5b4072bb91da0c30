#!/usr/bin/env bash
# The showcase's slide button bars under Xvfb, driven with xdotool: hovering over a bar's handle
# opens the bar (its far end appears on the screen), a click on a button is printed, and moving
# away closes the bar again; for the bar opening to the right and the one opening to the left.
# Argument: the program; the showcase is found beside it in the build folder.
set -euo pipefail
here=$(dirname "$0")
showcase="$(dirname "${1:?program}")/tools/showcase/showcase"
[ -x "$showcase" ] || { echo "no showcase at $showcase"; exit 1; }
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"

e2e_screen plain
e2e_start_showcase "$showcase" --bars
read -r _ _ rx ry _ lx ly _ cell <"$e2e_work/ready.txt"
e2e_background="#5A78AA"

# check NAME HANDLE_X HANDLE_Y FAR_X BUTTON_X EXPECTED
check() {
  local name=$1 hx=$2 hy=$3 far=$4 button=$5 expected=$6
  settles "$far" "$hy" no || fail "the $name bar is open before any hover"
  xdotool mousemove "$hx" "$hy"
  settles "$far" "$hy" yes || fail "hovering did not open the $name bar"
  xdotool mousemove "$button" "$hy"
  click_reported "$expected"
  xdotool mousemove 5 5
  settles "$far" "$hy" no || fail "leaving did not close the $name bar"
}

# The right bar: handle cell 0, buttons 1..7 to its right; button 3's middle is 3 cells along.
# Its far end, the last column of button 7, shows once the bar is fully open.
check right "$rx" "$ry" $((rx + 7 * cell + cell / 2 - 1)) $((rx + 3 * cell)) "click right 3"
# The left bar: handle at its right end, button 7 just left of it, button 1 at the far left.
check left "$lx" "$ly" $((lx - 7 * cell - cell / 2)) $((lx - cell)) "click left 7"
running || fail "the showcase ended: $(cat "$e2e_work/err.txt")"
echo "slide bars test passed"
