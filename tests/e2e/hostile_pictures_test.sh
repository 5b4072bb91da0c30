#!/usr/bin/env bash
# Clip art and colouring pages someone else put in the program folder cannot hang or bloat the
# program: a "Clips" folder and a "Bmps" page folder full of files claiming huge pictures in ways
# a check by name misses, FIFOs under picture names, and pictures that tell the truth about their
# size but cost too much to decode (a PNG whose data inflates to gigabytes, a progressive
# photograph of 8192 x 4608, a JPEG of thousands of scans, SVGs of huge path data and of deep
# nesting), made at test time by scripts/make-picture-fixtures.py --large. The program is usable
# within twice the time an empty start takes (measured here, with a second to spare), stays under
# a few hundred MB, both choosers open and show the one good picture among them, and Shift+Esc
# saves the stroke drawn meanwhile. Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"
e2e_need python3
hostile="$(dirname "$0")/../fixtures/pictures/hostile"
max_peak_kb=$((400 * 1024))

# usable_after START: seconds (with a fraction) from START (date +%s.%N) until a pen stroke in
# the drawing area shows on the screen, trying again and again for up to a minute.
usable_after() {
  local x y
  read -r x y < <(area 500 300)
  for _ in $(seq 600); do
    xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 30)) "$y" mouseup 1 2>/dev/null || true
    if [ "$(screen_hex $((x + 15)) "$y")" != '#FFFFFF' ] && [ -n "$(screen_hex $((x + 15)) "$y")" ]; then
      echo "$(date +%s.%N) - $1" | bc
      return 0
    fi
    sleep 0.1
  done
  fail "the program never became usable"
}

# start_timed FOLDER: starts the program there; sets usable_time to how long it took to become
# usable.
start_timed() {
  local start
  start=$(date +%s.%N)
  "$1/tikodaub" >"$e2e_work/out.txt" 2>"$e2e_work/err.txt" &
  e2e_program=$!
  main_window=""
  for _ in $(seq 300); do main_window=$(full_screen_window) && break; sleep 0.1; done
  [ -n "${main_window:-}" ] || fail "no main window"
  usable_time=$(usable_after "$start")
}

# The good picture shows in one of a page's first three cells (the photograph may come before
# it; the others take no cell), on a 1024 x 768 screen.
good_picture_shown() {
  local x
  for x in 310 410 510; do [ "$(screen_hex "$x" 182)" = '#FF0000' ] && return 0; done
  return 1
}
wait_good_picture() {
  for _ in $(seq 300); do good_picture_shown && return 0; sleep 0.1; done
  fail "the chooser did not show the good picture among the bad ones"
}

e2e_need bc
e2e_screen bare

# An empty start first, on the same machine at the same moment, as the measure.
empty=$(e2e_folder "$program")
start_timed "$empty"
empty_time=$usable_time
press shift+Escape
wait_end 20 || fail "Shift+Esc did not end the empty start"

folder=$(e2e_folder "$program")
mkdir -p "$folder/Clips" "$folder/Bmps/One"
python3 "$(dirname "$0")/../../scripts/make-picture-fixtures.py" --large "$e2e_work/large"
for file in "$hostile"/* "$e2e_work/large"/*; do
  cp "$file" "$folder/Clips/"
  cp "$file" "$folder/Bmps/One/$(basename "$file").bmp"
done
mkfifo "$folder/Clips/waiting.png" "$folder/Clips/waiting.bmp" "$folder/Bmps/One/waiting.bmp"
# One good picture in each, which the chooser must show.
convert -size 40x30 xc:'#FF0000' "BMP3:$folder/Clips/zz-good.bmp"
cp "$folder/Clips/zz-good.bmp" "$folder/Bmps/One/zz-good.bmp"

start_timed "$folder"
hostile_time=$usable_time
limit=$(echo "2 * $empty_time + 1" | bc)
[ "$(echo "$hostile_time <= $limit" | bc)" = 1 ] ||
  fail "usable after ${hostile_time}s with these pictures, ${empty_time}s empty"

e2e_click_pause=0.8  # the chooser opens and closes after a click
tool 56                # clip art
wait_good_picture
click_at 360 334 3     # a right press closes the chooser
tool 108               # colouring pages
wait_good_picture
click_at 360 334 3
running || fail "the program ended with the choosers: $(cat "$e2e_work/err.txt")"
palette 0 4            # red
drag 100 100 150 100 200 100 250 100 300 100 350 100 400 100
peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$e2e_program/status")
[ "$peak_kb" -lt "$max_peak_kb" ] || fail "the program took $((peak_kb / 1024)) MB at its peak"
press shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program"
picture="$folder/Picture.bmp"
[ -f "$picture" ] || fail "no drawing was saved"
expect_row_100_stroke
echo "ok (hostile pictures: usable after ${hostile_time}s, empty ${empty_time}s; peak $((peak_kb / 1024)) MB)"
