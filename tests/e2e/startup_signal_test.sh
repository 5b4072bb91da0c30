#!/usr/bin/env bash
# When the system or a terminal ends the program (SIGTERM, SIGHUP, SIGINT or SIGQUIT), it closes
# as Shift+Esc does: the drawing and the thumbnails are saved, then it ends. With and without a
# window manager. When the display goes away under it, it keeps the drawing the same way.
# Argument: the program.
set -euo pipefail
program=${1:?program}
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"

for mode in bare wm; do
  e2e_screen "$mode"
  for signal in TERM HUP INT QUIT; do
    folder=$(e2e_folder "$program")
    e2e_start "$folder"
    kill -s $signal "$e2e_program"
    wait_end 10 || fail "SIG$signal did not end the program"
    [ "$(bmp_size "$folder/Picture.bmp")" = 861x700 ] || fail "SIG$signal did not save Picture.bmp"
    [ "$(bmp_size "$folder/Images/Thumb5.bmp")" = 68x54 ] || fail "SIG$signal did not save the thumbnails"
  done
  e2e_end_screen
  echo "ok ($mode)"
done

# The display goes away a moment after a stroke, before any background save could keep it.
e2e_screen bare
folder=$(e2e_folder "$program")
e2e_start "$folder"
drag 100 100 300 100
kill -9 "$e2e_xvfb"; wait "$e2e_xvfb" 2>/dev/null || true
wait_end 10 || fail "the program did not end with its display"
picture=$folder/Picture.bmp
expect_pixel 200 100 0,0,0 "the stroke was not kept when the display went"
[ "$(bmp_size "$folder/Images/Thumb5.bmp")" = 68x54 ] || fail "the thumbnails were not kept when the display went"
e2e_end_screen
echo "ok (display lost)"
