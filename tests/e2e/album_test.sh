#!/usr/bin/env bash
# The album of the real program under Xvfb at 1024 x 768, as a child fills it: eight different
# drawings stored with the plus leave five in the gallery and all eight in "Album" beside
# "Images", each the very picture drawn (compared with what the screen showed); then a drawing
# replaced by a clip, one replaced by an opened slot and one cleared are each kept once, doing
# the same again over the same drawing keeps nothing more, and a blank sheet is never kept. The
# album holds PNG files only, none hidden. Argument: the program.
set -euo pipefail
here=$(dirname "$0")
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"
# shellcheck source=album_lib.sh
source "$here/album_lib.sh"

e2e_screen bare
folder=$(e2e_folder "$program")
album="$folder/Album"
mkdir "$folder/Clips"
convert -size 40x20 xc:'rgb(30,160,90)' "BMP3:$folder/Clips/clip.bmp"
e2e_start "$folder"

# Eight drawings, each a different fill with a black stroke at its own height.
drawn=()
for i in $(seq 0 7); do
  scribble "$i"
  drawn+=("$(shown_drawing "$e2e_work/drawn$i.png")")
  gallery_open
  gallery_row 2                 # store as new
  gallery_leave
  await_album_count $((i + 1))
done
# The gallery holds the last five, the album all eight, each exactly as the screen showed it.
for slot in 1 2 3 4 5; do [ -f "$folder/Images/Image$slot.bmp" ] || fail "slot $slot has no picture"; done
for i in $(seq 0 7); do
  album_holds_shown "$e2e_work/drawn$i.png" || fail "drawing $i is not in the album as it was drawn"
done
for slot in 1 2 3 4 5; do
  album_holds_file "$folder/Images/Image$slot.bmp" || fail "slot $slot's picture is not in the album at its full size"
done
compgen -G "$folder/Images/Kept*" >/dev/null && fail "pictures pushed out wait beside the slots: $(ls "$folder/Images")"

# A clip over a drawing with strokes keeps the drawing. Undone and chosen again over the same
# drawing, it keeps nothing more; nor does a clip chosen over the untouched clip.
undo() { click_at $((868 + 25)) 54; }
scribble 8
shown_drawing "$e2e_work/before-clip.png" >/dev/null
choose_clip
await_album_count 9
album_holds_shown "$e2e_work/before-clip.png" || fail "the drawing replaced by a clip is not in the album"
undo
choose_clip
choose_clip
# Opening a slot over a drawing with strokes keeps the drawing; undone and opened again, or
# opened over the slot's own picture, nothing more.
scribble 9
shown_drawing "$e2e_work/before-open.png" >/dev/null
gallery_open
gallery_row 3                   # slot 1
gallery_leave
await_album_count 10
album_holds_shown "$e2e_work/before-open.png" || fail "the drawing replaced by an opened slot is not in the album"
undo
gallery_open
gallery_row 3
gallery_row 3
gallery_leave
# Clearing a drawing with strokes keeps it; clearing the blank sheet keeps nothing.
scribble 10
shown_drawing "$e2e_work/before-clear.png" >/dev/null
tool 4                          # clear
await_album_count 11
album_holds_shown "$e2e_work/before-clear.png" || fail "the cleared drawing is not in the album"
tool 4

press shift+Escape
wait_end 20 || fail "Shift+Esc did not end the program"
[ "$(album_count)" = 11 ] || fail "the album holds $(album_count) pictures, not 11: $(ls "$album")"
album_all_whole
[ "$(album_signatures | sort | uniq -d)" = "" ] || fail "a picture is in the album twice"
e2e_end_screen
echo "album test passed"
