#!/usr/bin/env bash
# A painting session with the real program under Xvfb at 1024 x 768, driven with xdotool: after
# the splash has gone, choose red on the palette, draw a pen stroke, draw a rectangle outline,
# choose blue and fill the rectangle, undo the fill, quit with Shift+Esc. "Picture.bmp" beside
# the program must hold exactly the stroke and the empty outline. Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"

# The program folder is the executable's own (a portable copy: it holds "Images"), without any
# picture.
e2e_screen plain
folder=$(e2e_folder "$program")
e2e_start "$folder"

# Screen places: the drawing area starts at (58, 84); the palette at (921, 86), cells of 20.
screen_rgb() {  # the colour shown at a screen point, as r,g,b
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -1
}

palette 0 4          # red
drag 100 100 150 100 200 100 250 100 300 100 350 100 400 100
tool 420             # rectangle
drag 100 200 200 280 300 350
palette 4 0          # blue
tool 316             # fill
read -r fx fy < <(area 200 275)
click_at "$fx" "$fy"
wait_for_pixel "$fx" "$fy" "#0000FF" || fail "the fill is not shown: $(screen_rgb "$fx" "$fy")"
click_at $((868 + 25)) $((26 + 3 + 25))  # undo, anchored to the right edge
wait_for_pixel "$fx" "$fy" "#FFFFFF" || fail "undo did not take the fill away"

press shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program"

picture="$folder/Picture.bmp"
[ -f "$picture" ] || fail "no Picture.bmp"
size=$(bmp_size "$picture")
[ "$size" = "861x700" ] || fail "Picture.bmp is $size"

red=255,0,0
white=255,255,255
expect_row_100_stroke
expect_pixel 200 200 $red "top edge"
expect_pixel 300 275 $red "right edge"
expect_pixel 200 350 $red "bottom edge"
expect_pixel 100 275 $red "left edge"
expect_pixel 200 275 $white "inside: the fill was undone"
expect_pixel 150 220 $white "inside"
expect_pixel 600 500 $white "elsewhere"
expect_pixel 860 699 $white "last pixel"
# Nothing but white and the red of the two gestures.
colours=$(convert "$picture" -unique-colors -depth 8 txt:- | tail -n +2 | grep -o '#[0-9A-F]\{6\}' | sort | tr '\n' ' ')
[ "$colours" = "#FF0000 #FFFFFF " ] || fail "colours in the picture: $colours"
echo "paint session test passed"
