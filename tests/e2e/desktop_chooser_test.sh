#!/usr/bin/env bash
# The chooser under a window manager (openbox) at 1024 x 768: it is drawn inside the program's one
# full-screen window, so nothing the window manager does can hide it or leave the program frozen.
# Closed with Alt+F4, before any choice and after one, it leaves the drawing pixel for pixel as it
# was. Opened again, a click on the main window beside it does nothing and leaves it open; a clip
# chosen then becomes the drawing, and Shift+Esc quits with it saved. Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"
e2e_need openbox

folder=$(e2e_folder "$program")
mkdir "$folder/Clips"
convert -size 40x30 "xc:rgb(0,160,0)" "BMP3:$folder/Clips/a-green.bmp"
convert -size 40x30 "xc:rgb(200,0,200)" "BMP3:$folder/Clips/b-purple.bmp"

# Screen places at 1024 x 768: the drawing area from (58, 84), 861 x 674; the chooser (720 x 520)
# centred, its grid at (162, 134) in cells of 100, the first cell holding the previous-page arrow.
cell() { echo $((162 + (($1 + 1) % 7) * 100 + 48)) $((134 + (($1 + 1) / 7) * 100 + 48)); }
drawing() { import -window root -crop 861x674+58+84 "$e2e_work/$1.png"; }
same_drawing() { [ "$(compare -metric AE "$e2e_work/$1.png" "$e2e_work/$2.png" null: 2>&1 || true)" = 0 ]; }
# drawing_shows NAME: the drawing area shows what was taken as NAME.
drawing_shows() { drawing now && same_drawing "$1" now; }
# purple_cell: the cell showing the purple clip, as "x y"; the clips come in a random order.
purple_cell() {
  local cell
  for cell in 0 1; do
    read -r x y < <(cell "$cell")
    screen_is "$x" "$y" "#C800C8" && return 0
  done
  return 1
}
windows() { xdotool search --onlyvisible --pid "$e2e_program" 2>/dev/null | wc -l; }
alt_f4() {
  xdotool mousemove 500 400
  xdotool key alt+F4
}

e2e_screen wm
e2e_start "$folder"
palette 0 4                                   # red
tool 212                                      # pen
drag 100 100 250 100 400 100
read -r x y < <(area 400 100)
wait_for_pixel "$x" "$y" "#FF0000" || fail "the stroke is not shown"
caught_up || fail "the program did not answer a hover"
drawing before

# Alt+F4 before any choice: the chooser goes, the drawing stays.
tool 56
wait_for chooser_shown || fail "the clip-art button did not open the chooser"
[ "$(windows)" = 1 ] || fail "the chooser is not inside the program's one window"
alt_f4
wait_for not chooser_shown || fail "Alt+F4 did not close the chooser"
running || fail "Alt+F4 on the chooser ended the program"
wait_for drawing_shows before || fail "Alt+F4 before any choice changed the drawing"

# A click beside the open chooser does nothing; the chooser stays and a choice still works.
tool 56
wait_for chooser_shown || fail "the clip-art button did not open the chooser"
click_at 931 200                              # the palette, beside the chooser
# The clips come in a random order: the purple one is in cell 0 or 1.
wait_for purple_cell || fail "the purple clip is on neither cell"
chooser_shown || fail "a click beside the chooser hid it"
click_at "$x" "$y"

wait_for not chooser_shown || fail "choosing did not close the chooser"
# The click beside was handled before the choice, which closed the chooser: it chose no colour.
palette_chosen 0 4 || fail "a click beside the chooser chose a colour"
read -r x y < <(area 430 337)
wait_for_pixel "$x" "$y" "#C800C8" || fail "the chosen clip is not the drawing"
caught_up || fail "the program did not answer a hover"
drawing chosen

# Alt+F4 after a choice: the choice kept from before must not come back.
tool 56
wait_for chooser_shown || fail "the chooser did not open a second time"
alt_f4
wait_for not chooser_shown || fail "Alt+F4 did not close the chooser the second time"
wait_for drawing_shows chosen || fail "Alt+F4 after a choice changed the drawing"

xdotool key shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program"
picture=$folder/Picture.bmp
[ "$(file_hex "$picture" 430 337)" = "#C800C8" ] || fail "the saved drawing is not the chosen clip"
echo "desktop chooser test passed"
