#!/usr/bin/env bash
# The program on a 3840 x 2160 screen with GDK_SCALE=2, driven with xdotool at physical screen
# points: it lays out a 1920 x 1080 screen shown twice as large, a click on a palette cell and a
# pen stroke land where they are seen, the screen shows the stroke as 2 x 2 blocks, and
# "Picture.bmp" holds the stroke at logical points with the logical drawing's size.
# Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"

scale=2
e2e_screen bare 3840x2160
folder=$(e2e_folder "$program")
export GDK_SCALE=$scale
e2e_scale=$scale
e2e_start "$folder"
unset GDK_SCALE

[ "$(xdotool getwindowgeometry "$main_window" | grep -o '[0-9]*x[0-9]*$')" = "3840x2160" ] ||
  fail "the main window does not cover the screen"

# Logical places, as on a 1920 x 1080 screen: the drawing area starts at (58, 84); the palette,
# anchored to the right edge, at (1817, 86) with cells of 20. Each goes to the physical point
# inside its block that is not the block's corner, so positions must be divided, not rounded.
physical() { echo $(($1 * scale + 1)) $(($2 * scale + 1)); }
area() { physical $((58 + $1)) $((84 + $2)); }
palette() {
  local x y
  read -r x y <<<"$(physical $((1817 + 20 * $1 + 10)) $((86 + 20 * $2 + 10)))"
  click_at "$x" "$y"
}
screen_rgb() {  # the colour shown at a physical screen point
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -1
}

palette 0 4  # red
drag 100 100 200 100 300 100 400 100

# The screen: the stroke's logical pixel (250, 100) of the drawing is the 2 x 2 block at
# physical (616, 368); the pixels 4 above are white.
for p in "616 368" "617 368" "616 369" "617 369"; do
  read -r x y <<<"$p"
  wait_for_pixel "$x" "$y" "#FF0000" || fail "the stroke is not shown at physical $p: $(screen_rgb "$x" "$y")"
done
[ "$(screen_rgb 616 360)" = "#FFFFFF" ] || fail "the stroke is shown too wide"

xdotool key shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program"
picture="$folder/Picture.bmp"
[ -f "$picture" ] || fail "no Picture.bmp: $(cat "$e2e_work/err.txt")"
[ "$(bmp_size "$picture")" = "1757x1012" ] || fail "Picture.bmp is $(bmp_size "$picture"), not the logical drawing"

expect_row_100_stroke
white=255,255,255
expect_pixel 800 200 $white "at the stroke's physical place, were positions not divided"
expect_pixel 1756 1011 $white "last pixel"
colours=$(convert "$picture" -unique-colors -depth 8 txt:- | tail -n +2 | grep -o '#[0-9A-F]\{6\}' | sort | tr '\n' ' ')
[ "$colours" = "#FF0000 #FFFFFF " ] || fail "colours in the picture: $colours"
echo "scaled screen test passed"
