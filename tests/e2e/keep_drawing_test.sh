#!/usr/bin/env bash
# Nothing drawn is lost, whatever happens to the running program: killed with -9 three seconds
# after a stroke, its folder renamed and moved while it runs, a second start on the same folder,
# temporary files of an earlier killed save, no display at all. Argument: the program.
set -euo pipefail
program=${1:?program}
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"

# Screen places at 1024 x 768: the drawing area starts at (58, 84).
stroke() {  # a black pen stroke along drawing-area row $1, from x 100 to 300
  local y=$((84 + $1))
  xdotool mousemove 158 "$y"; sleep 0.1
  xdotool mousedown 1; sleep 0.1
  for x in 200 250 300 358; do xdotool mousemove "$x" "$y"; sleep 0.05; done
  xdotool mouseup 1
}
# A listing of the folder with sizes and modification times, to see that nothing was touched.
fingerprint() { (cd "$1" && find . -printf '%p %s %T@ %m\n' | sort); }

e2e_screen bare

# Killed with -9 once the stroke was saved in the background (within about three seconds on an
# idle machine): the stroke shows at the next start.
folder=$(e2e_folder "$program")
e2e_start "$folder"
stroke 100
stroke_saved() { [ "$(file_hex "$folder/Picture.bmp" 200 100 2>/dev/null)" = "#000000" ]; }
wait_for stroke_saved || fail "the stroke was not saved in the background"
kill -9 "$e2e_program"; wait "$e2e_program" 2>/dev/null || true; e2e_program=""
[ "$(file_hex "$folder/Picture.bmp" 200 100)" = "#000000" ] || fail "the stroke was not saved before kill -9"
find "$folder" -maxdepth 1 -name '*saving-*' | grep -q . && fail "a finished save left its temporary file"
e2e_start "$folder"
wait_for_pixel 258 184 "#000000" || fail "the stroke is not there after the restart"
echo "ok (kill -9)"

# A second start on the same folder ends at once, touching no file; the first keeps running.
before=$(fingerprint "$folder")
start=$(date +%s%N)
status=0
timeout 10 "$folder/tikodaub" >"$e2e_work/second.txt" 2>&1 || status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$status" = 0 ] || fail "the second start ended with status $status"
[ "$elapsed_ms" -lt 5000 ] || fail "the second start took $elapsed_ms ms to end"
[ "$(fingerprint "$folder")" = "$before" ] || fail "the second start touched the folder"
[ "$(xdotool search --name '^Tiko Daub$' | wc -l)" = 1 ] || fail "the second start opened a window"
running || fail "the first program ended"
echo "ok (second start)"

# Renamed, then moved elsewhere, while running: the close saves into the folder where it now is.
mkdir "$e2e_work/elsewhere"
stroke 300
mv "$folder" "$folder.renamed"
mv "$folder.renamed" "$e2e_work/elsewhere/moved"
folder="$e2e_work/elsewhere/moved"
press shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program in a moved folder"
[ "$(file_hex "$folder/Picture.bmp" 200 300)" = "#000000" ] || fail "the close did not save into the moved folder"
[ "$(file_hex "$folder/Picture.bmp" 200 100)" = "#000000" ] || fail "the earlier stroke went missing"
[ "$(bmp_size "$folder/Images/Thumb1.bmp")" = 68x54 ] || fail "the thumbnails were not saved into the moved folder"
echo "ok (moved folder)"

# Temporary files of killed saves go at the next start; other hidden files stay.
touch "$folder/.Picture.bmp.saving-AbC123" "$folder/Images/.Thumb2.bmp.saving-000000" "$folder/.keep-me"
e2e_start "$folder"
[ -e "$folder/.Picture.bmp.saving-AbC123" ] && fail "a stale temporary file stayed"
[ -e "$folder/Images/.Thumb2.bmp.saving-000000" ] && fail "a stale temporary file in Images stayed"
[ -e "$folder/.keep-me" ] || fail "a file not the program's own was removed"
press shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program"
echo "ok (stale temporary files)"

# Without a display: a message on standard error, status 1, no file touched.
before=$(fingerprint "$folder")
status=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$folder/tikodaub" >/dev/null 2>"$e2e_work/nodisplay.txt" || status=$?
[ "$status" = 1 ] || fail "without a display the status was $status: $(cat "$e2e_work/nodisplay.txt")"
grep -q "no display could be opened" "$e2e_work/nodisplay.txt" || fail "without a display: $(cat "$e2e_work/nodisplay.txt")"
[ "$(fingerprint "$folder")" = "$before" ] || fail "the start without a display touched the folder"
echo "ok (no display)"
e2e_end_screen
