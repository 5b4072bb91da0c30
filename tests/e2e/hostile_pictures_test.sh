#!/usr/bin/env bash
# Clip art and colouring pages someone else put in the program folder cannot hang or bloat the
# program: a "Clips" folder and a "Bmps" page folder full of files claiming huge pictures in ways
# a check by name misses, and FIFOs under picture names. The program starts, both choosers open
# and close, it stays under a few hundred MB, and Shift+Esc saves the stroke drawn meanwhile.
# Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"
hostile="$(dirname "$0")/../fixtures/pictures/hostile"
max_peak_kb=$((400 * 1024))

folder=$(e2e_folder "$program")
mkdir -p "$folder/Clips" "$folder/Bmps/One"
cp "$hostile"/* "$folder/Clips/"
for file in "$hostile"/*; do cp "$file" "$folder/Bmps/One/$(basename "$file").bmp"; done
mkfifo "$folder/Clips/waiting.png" "$folder/Clips/waiting.bmp" "$folder/Bmps/One/waiting.bmp"

e2e_screen bare
e2e_start "$folder"
tool 56                # clip art
wait_for chooser_shown || fail "the clip-art chooser did not open"
click_at 360 334 3     # a right press closes the chooser
wait_for not chooser_shown || fail "a right press did not close the clip-art chooser"
tool 108               # colouring pages
wait_for chooser_shown || fail "the colouring-page chooser did not open"
click_at 360 334 3
wait_for not chooser_shown || fail "a right press did not close the colouring-page chooser"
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
echo "ok (hostile pictures: peak $((peak_kb / 1024)) MB)"
