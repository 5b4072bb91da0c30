#!/usr/bin/env bash
# The first stroke on a fresh X server: the program starts as soon as the server answers, and
# once its splash has gone a zig-zag stroke of eight quick moves (one xdotool command, no pause
# between them) is drawn with the pen. Every turn of it is in "Picture.bmp" after Shift+Esc:
# none of the moves was lost or merged into a straight segment. Done at 1024 x 768 and at
# 1920 x 1080. Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"

# The stroke's points in the drawing: from (100, 100), 40 pixels right at each move, down to
# row 300 and back up to row 100 in turn.
point() { echo $((100 + $1 * 40)) $(($1 % 2 == 1 ? 300 : 100)); }

for size in 1024x768 1920x1080; do
  e2e_screen plain "$size"
  folder=$(e2e_folder "$program")
  e2e_start "$folder"
  read -r x y < <(point 0)
  read -r x y < <(area "$x" "$y")
  moves=(mousemove "$x" "$y" mousedown 1)
  for turn in 1 2 3 4 5 6 7 8; do
    read -r x y < <(point "$turn")
    read -r x y < <(area "$x" "$y")
    moves+=(mousemove "$x" "$y")
  done
  xdotool "${moves[@]}" mouseup 1
  press shift+Escape
  wait_end 10 || fail "Shift+Esc did not end the program"
  picture=$folder/Picture.bmp
  # Each turn's own pixel, and the middle of each leg: a lost move leaves out the turn, and the
  # straight segment drawn instead passes neither.
  for turn in 1 2 3 4 5 6 7; do
    read -r x y < <(point "$turn")
    expect_pixel "$x" "$y" 0,0,0 "turn $turn of the first stroke at $size"
    read -r px py < <(point $((turn - 1)))
    expect_pixel $(((x + px) / 2)) $(((y + py) / 2)) 0,0,0 "the leg before turn $turn at $size"
  done
  e2e_end_screen
done
echo "first stroke test passed"
