#!/usr/bin/env bash
# The picture gallery of the real program under Xvfb at 1024 x 768, driven with xdotool, once on
# a bare X screen and once under a window manager: fill the drawing with red, hover onto the
# gallery in the top-right corner and wait for it to open, store the drawing as a new picture,
# leave, draw a blue stroke, open the gallery again and open slot 1, quit with Shift+Esc.
# "Images" must then hold slot 1's picture (all red) and its thumbnail, and "Picture.bmp" the
# reopened picture without the blue stroke. On the way: the open gallery lies over the palette
# column and stays above it while the palette beneath it repaints. Argument: the program.
set -euo pipefail
here=$(dirname "$0")
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"
e2e_need xwd

# Screen places: the drawing area starts at (58, 84), the palette at (921, 86) in cells of 20;
# the gallery's face at (932, 26), 92 x 58, its rows 58 high below it.
row_y() { echo $((26 + 58 * $1 + 29)); }
# strip PICTURE X Y WIDTH: a line of a picture's pixels as text, for comparing.
strip() { convert "$1" -crop "${4}x1+$2+$3" -depth 8 txt:- | tail -n +2 | grep -o "#[0-9A-Fa-f]\{6\}" | tr "\n" " "; }

# Where the open gallery's last row will be, the palette shows while it is closed.
probe_x=978
probe_y=$(row_y 7)

closed_pixel=""
gallery_open() {
  closed_pixel=$(screen_hex $probe_x "$probe_y")
  xdotool mousemove 978 40
  wait_for not screen_is $probe_x "$probe_y" "$closed_pixel" || fail "hovering did not open the gallery"
  # Fully open: its bottom edge, under the last row, shows its grey shadow.
  wait_for_pixel 978 491 "#808080" || fail "the gallery did not open fully"
}
# The pointer away from the gallery (unless it has gone already); waits until it has closed.
gallery_leave() {
  [ "${1:-}" = gone ] || xdotool mousemove 400 400
  wait_for_pixel $probe_x "$probe_y" "$closed_pixel" || fail "leaving did not close the gallery"
  # Fully closed: the line just under its face shows the palette's first row again.
  wait_for_pixel 978 96 "#000080" || fail "the gallery did not close fully"
}
# The palette repaints beneath the open gallery when a colour below it is chosen; the gallery must
# stay above it. The pointer leaves the gallery for that, so it starts to close (its list sliding
# up behind the face within a second), but until its last step it still covers the line just
# under the face, where the palette's first row shows its blues. The screen is caught in quick
# captures from the click on, and the first one that shows the new colour's frame is checked. A
# busy machine may show it only once the gallery has closed: then the gallery opens again for
# the other of two colours.
palette_under_gallery() {
  local attempt column shot line
  for attempt in 1 2 3 4 5 6; do
    column=$((attempt % 2))
    [ "$attempt" = 1 ] || gallery_open
    rm -f "$e2e_work"/catch-*.xwd
    xdotool mousemove $((921 + 20 * column + 10)) $((86 + 20 * 23 + 10)) click 1
    for shot in $(seq 10 49); do xwd -root -silent -out "$e2e_work/catch-$shot.xwd"; done
    for shot in $(seq 10 49); do
      shot=$e2e_work/catch-$shot.xwd
      [ "$(file_hex "$shot" $((921 + 20 * column)) $((86 + 20 * 23 + 10)))" = "#FFFFFF" ] || continue
      [ "$(file_hex "$shot" 978 96)" != "#000080" ] || break
      line=$(strip "$shot" 942 96 80)
      for blue in '#000040' '#000080' '#0000C0' '#0000FF'; do
        case " $line" in *" $blue "*) fail "the palette painted over the open gallery: $line" ;; esac
      done
      gallery_leave gone
      return 0
    done
    gallery_leave gone
  done
  fail "each time the gallery had closed before the palette showed the new colour"
}
gallery_row() { xdotool mousemove 978 "$(row_y "$1")"; sleep 0.2; xdotool click 1; }

session() {
  e2e_screen "$1"
  local folder
  folder=$(e2e_folder "$program")
  e2e_start "$folder"

  palette 0 4                   # red
  tool 316                      # fill
  drag 300 300
  gallery_open
  gallery_row 2                 # store as new
  local slot1_y
  slot1_y=$(row_y 3)
  wait_for_pixel 950 "$slot1_y" "#FF0000" || fail "slot 1's thumbnail does not show the red drawing"

  palette_under_gallery

  palette 4 0                   # blue
  tool 212                      # pen
  drag 100 300 400 300
  gallery_open
  gallery_row 3                 # open slot 1
  gallery_leave
  local x y
  read -r x y < <(area 250 300)
  wait_for_pixel "$x" "$y" "#FF0000" || fail "opening slot 1 did not bring back its picture"

  press shift+Escape
  wait_end 10 || fail "Shift+Esc did not end the program"
  [ -f "$folder/Images/Image1.bmp" ] || fail "no slot picture"
  [ "$(bmp_size "$folder/Images/Thumb1.bmp")" = 68x54 ] || fail "no slot thumbnail"
  [ "$(bmp_size "$folder/Picture.bmp")" = "$(bmp_size "$folder/Images/Image1.bmp")" ] || fail "sizes differ"
  local a b
  a=$(convert "$folder/Picture.bmp" -format '%#' info:)
  b=$(convert "$folder/Images/Image1.bmp" -format '%#' info:)
  [ "$a" = "$b" ] || fail "Picture.bmp is not the reopened slot picture"
  colours=$(convert "$folder/Picture.bmp" -unique-colors -depth 8 txt:- | tail -n +2 | grep -o '#[0-9A-F]\{6\}' | tr '\n' ' ')
  [ "$colours" = "#FF0000 " ] || fail "colours in the picture: $colours"
  e2e_end_screen
}

session plain
session wm
echo "gallery session test passed"
