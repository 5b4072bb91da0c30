#!/usr/bin/env bash
# The real program at 1024 x 768, with and without a window manager: it covers the screen from
# its first frame, with the splash inside, the splash goes, Alt+F4 and Esc alone leave it running, Shift+Esc ends it and leaves an 861 x 700
# "Picture.bmp" and the five thumbnails. Argument: the program.
set -euo pipefail
program=${1:?program}
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"

for mode in bare wm; do
  e2e_screen "$mode"
  folder=$(e2e_folder "$program")
  e2e_record_start
  e2e_start "$folder"
  e2e_record_stop
  e2e_check_start_frames

  geometry=$(xdotool getwindowgeometry "$main_window")
  echo "$geometry" | grep -q "Geometry: 1024x768" || fail "main window does not cover the screen: $geometry"

  # Each key is shown to have been handled by an answer to a later hover.
  press alt+F4
  caught_up || fail "the program did not answer a hover after Alt+F4"
  running || fail "Alt+F4 ended the program"
  press Escape
  caught_up || fail "the program did not answer a hover after Esc"
  running || fail "Esc alone ended the program"
  [ -e "$folder/Picture.bmp" ] && fail "saved before the close"

  press shift+Escape
  wait_end 10 || fail "Shift+Esc did not end the program"
  [ "$(bmp_size "$folder/Picture.bmp")" = 861x700 ] || fail "Picture.bmp is $(bmp_size "$folder/Picture.bmp")"
  for n in 1 2 3 4 5; do
    [ "$(bmp_size "$folder/Images/Thumb$n.bmp")" = 68x54 ] || fail "Thumb$n.bmp missing or wrong"
  done
  # A second start finds the drawing and ends again.
  e2e_start "$folder"
  press shift+Escape
  wait_end 10 || fail "the second run did not end"
  e2e_end_screen
  echo "ok ($mode)"
done
