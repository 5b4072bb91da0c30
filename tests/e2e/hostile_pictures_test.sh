#!/usr/bin/env bash
# Clip art and colouring pages someone else put in the program folder cannot hang or bloat the
# program: a "Clips" folder and a "Bmps" page folder full of files claiming huge pictures in ways
# a check by name misses, FIFOs under picture names, and pictures that tell the truth about their
# size but cost too much to decode (a PNG whose data inflates to gigabytes, a progressive
# photograph of 8192 x 4608, a JPEG of thousands of scans, SVGs of huge path data and of deep
# nesting), made at test time by scripts/make-picture-fixtures.py --large, and files that make
# the image decoding library's own readers take gigabytes and minutes. The program becomes
# usable (how soon is the start-up benchmark's matter), stays under a few hundred MB, both
# choosers open and show the one good picture among them, and Shift+Esc saves the stroke drawn
# meanwhile. Shift+Esc while a decoder process works on a picture ends the program at once, and
# no decoder process outlives it. Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"
e2e_need python3
hostile="$(dirname "$0")/../fixtures/pictures/hostile"
max_peak_kb=$((400 * 1024))
# The sanitizer build's allocator holds freed memory back in a quarantine (256 MB unless told),
# which would count in the peak; a small one keeps use-after-free checks and the bound meaningful.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"

# The good picture shows in one of a page's first three cells (the photograph may come before
# it; the others take no cell), on a 1024 x 768 screen.
good_picture_shown() {
  local x
  for x in 310 410 510; do [ "$(screen_hex "$x" 182)" = '#FF0000' ] && return 0; done
  return 1
}
wait_good_picture() {
  wait_for good_picture_shown || fail "the chooser did not show the good picture among the bad ones"
}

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

e2e_screen bare
e2e_start "$folder"
tool 56                # clip art
wait_for chooser_shown || fail "the clip-art chooser did not open"
wait_good_picture
click_at 360 334 3     # a right press closes the chooser
wait_for not chooser_shown || fail "a right press did not close the clip-art chooser"
tool 108               # colouring pages
wait_for chooser_shown || fail "the colouring-page chooser did not open"
wait_good_picture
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

# Again, ended while the decoder processes of the chooser's first pages work (a dozen endless
# dashes keep them busy for many seconds): the program ends at once and takes its decoders
# with it.
for copy in $(seq 12); do cp "$hostile/endless-dashes.svg" "$folder/Clips/dashes-$copy.svg"; done
# The program's own children are read, since a decoder lives only a few seconds.
decoder_running() {
  local children child
  children=$(cat /proc/"$e2e_program"/task/*/children 2>/dev/null) || return 1
  for child in $children; do
    grep -q -- --decode-picture "/proc/$child/cmdline" 2>/dev/null && return 0
  done
  return 1
}
nothing_left() { [ -z "$(e2e_leftovers)" ]; }
e2e_start "$folder"
wait_for decoder_running || fail "no decoder process ran for the chooser's first pages"
press shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program while a decoder process ran"
wait_for nothing_left || fail "processes outlived the program: $(e2e_leftovers)"
echo "ok (hostile pictures: peak $((peak_kb / 1024)) MB)"
