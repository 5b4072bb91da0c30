#!/usr/bin/env bash
# The showcase's slide menus under Xvfb, driven with xdotool: hovering over a menu's face opens
# it (rows appear on the screen), a click on a row is printed with the row's index, and moving
# away closes it again; for a menu opening downwards and one opening upwards.
# Argument: the program; the showcase is found beside it in the build folder.
set -euo pipefail
here=$(dirname "$0")
showcase="$(dirname "${1:?program}")/tools/showcase/showcase"
[ -x "$showcase" ] || { echo "no showcase at $showcase"; exit 1; }
source "$here/startup_lib.sh"

e2e_screen plain
"$showcase" --menus >"$e2e_work/out.txt" 2>"$e2e_work/err.txt" &
e2e_program=$!
for _ in $(seq 100); do grep -q '^ready' "$e2e_work/out.txt" 2>/dev/null && break; sleep 0.1; done
read -r _ _ wx wy wh _ _ _ _ _ ux uy uh < <(grep '^ready' "$e2e_work/out.txt") || fail "the page never became ready"
sleep 0.5

background=46826E
# pixel X Y: the screen's colour there as RRGGBB.
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#'; }
# shows X Y: true when a menu covers that point (the page's background is gone there).
shows() { [ "$(pixel "$1" "$2")" != "$background" ]; }
# settles X Y yes|no: waits up to two seconds for "shows X Y" to become that.
settles() {
  for _ in $(seq 20); do
    if shows "$1" "$2"; then [ "$3" = yes ] && return 0; else [ "$3" = no ] && return 0; fi
    sleep 0.1
  done
  return 1
}

# check NAME FACE_X FACE_Y FAR_Y ROW_Y EXPECTED
check() {
  local name=$1 fx=$2 fy=$3 far=$4 row=$5 expected=$6
  settles "$fx" "$far" no || fail "the $name menu is open before any hover"
  xdotool mousemove "$fx" "$fy"
  settles "$fx" "$far" yes || fail "hovering did not open the $name menu"
  sleep 0.3
  xdotool mousemove "$fx" "$row"
  sleep 0.2
  xdotool click 1
  for _ in $(seq 20); do grep -q "^$expected " "$e2e_work/out.txt" && break; sleep 0.1; done
  grep -q "^$expected " "$e2e_work/out.txt" || fail "no '$expected' reported: $(cat "$e2e_work/out.txt")"
  xdotool mousemove 5 5
  settles "$fx" "$far" no || fail "leaving did not close the $name menu"
}

# The words menu opens downwards: row k's middle lies k rows below the face's; the far end is
# row 7. Row 3 is "Blue".
check words "$wx" "$wy" $((wy + 7 * wh)) $((wy + 3 * wh)) "click words 3"
# The upward menu: five rows above the face (and two spare lines); row 4 is "Three".
check up "$ux" "$uy" $((uy - 5 * uh)) $((uy - 2 * uh - 2)) "click up 4"
running || fail "the showcase ended: $(cat "$e2e_work/err.txt")"
echo "slide menus test passed"
