#!/usr/bin/env bash
# A damaged "Picture.bmp" (not a BMP at all, or cut short) does not stop the program from starting,
# stays untouched while it runs, and is replaced by the drawing at Shift+Esc. With and without a
# window manager. Argument: the program.
set -euo pipefail
program=${1:?program}
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"

for mode in bare wm; do
  e2e_screen "$mode"
  for damage in text truncated; do
    folder=$(e2e_folder "$program")
    if [ $damage = text ]; then
      echo "not a picture" >"$folder/Picture.bmp"
    else
      convert -size 861x700 xc:red BMP3:"$e2e_work/red.bmp"
      head -c 50000 "$e2e_work/red.bmp" >"$folder/Picture.bmp"
    fi
    before=$(md5sum <"$folder/Picture.bmp")
    e2e_start "$folder"
    [ "$(md5sum <"$folder/Picture.bmp")" = "$before" ] || fail "$damage picture changed while running"
    press shift+Escape
    wait_end 10 || fail "Shift+Esc did not end the program ($damage)"
    [ "$(bmp_size "$folder/Picture.bmp")" = 861x700 ] || fail "$damage picture not replaced by the drawing"
  done
  e2e_end_screen
  echo "ok ($mode)"
done
