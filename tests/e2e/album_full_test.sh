#!/usr/bin/env bash
# A full album disk costs the album only: "Album" is a tiny tmpfs, already full. Two pictures
# stored with the plus push two pictures of an earlier run out of the gallery and a drawing with
# strokes is cleared; standard error says once that the album cannot be written, the pictures
# pushed out wait beside the slots ("Images/Kept ....bmp"), the gallery holds the stored ones, and
# the drawing on screen is the one saved at the end, with exit status 0. Needs the right to
# mount (the superuser); otherwise it says so and ends as skipped (status 77). Argument: the
# program.
set -euo pipefail
here=$(dirname "$0")
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"
# shellcheck source=album_lib.sh
source "$here/album_lib.sh"

folder=$(e2e_folder "$program")
album="$folder/Album"
mkdir "$album"
mounted=""
cleanup() {
  [ -z "$mounted" ] || umount "$album" 2>/dev/null || umount -l "$album" 2>/dev/null || true
  e2e_cleanup
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=64k tikodaub-album "$album" 2>/dev/null; then
  echo "SKIPPED: a tmpfs cannot be mounted here (needs the superuser and the right to mount)"
  exit 77
fi
mounted=yes
dd if=/dev/zero of="$album/.filler" bs=4k 2>/dev/null || true

# Five pictures of an earlier run, which the album has never seen.
for slot in 1 2 3 4 5; do
  convert -size 861x700 "xc:rgb($((slot * 40)),90,$((250 - slot * 40)))" -type TrueColor \
    "BMP3:$folder/Images/Image$slot.bmp"
done
signatures() {
  local f
  for f in "$@"; do
    if [ -f "$f" ]; then identify -format '%#\n' "$f"; fi
  done
}
signatures "$folder"/Images/Image?.bmp >"$e2e_work/ever.txt"

e2e_screen bare
e2e_start "$folder"
for i in 1 2; do
  scribble "$i"
  gallery_open
  gallery_row 2                 # store as new
  gallery_leave
  signatures "$folder/Images/Image1.bmp" >>"$e2e_work/ever.txt"
done
scribble 3
tool 4                          # clear: the drawing cannot be kept in the album
scribble 4
shown_drawing "$e2e_work/last.png" >/dev/null
press shift+Escape
for _ in $(seq 200); do running || break; sleep 0.1; done
running && fail "the program did not end"
status=0
wait "$e2e_program" || status=$?
e2e_program=""

[ "$status" = 0 ] || fail "the program ended with status $status: $(cat "$e2e_work/err.txt")"
lines=$(grep -c 'album' "$e2e_work/err.txt" || true)
[ "$lines" = 1 ] || fail "standard error has $lines lines about the album: $(cat "$e2e_work/err.txt")"
for slot in 1 2 3 4 5; do [ -f "$folder/Images/Image$slot.bmp" ] || fail "slot $slot lost its picture"; done
kept=$(compgen -G "$folder/Images/Kept*.bmp" | wc -l)
[ "$kept" = 2 ] || fail "$kept pictures wait beside the slots, not 2: $(ls "$folder/Images")"
missing=$(sort -u "$e2e_work/ever.txt" | comm -23 - <(signatures "$folder"/Images/*.bmp | sort -u))
[ -z "$missing" ] || fail "pictures of the gallery lost: $missing"
convert "$folder/Picture.bmp" -crop 861x674+0+0 +repage "$e2e_work/saved.png"
[ "$(compare -metric AE "$e2e_work/saved.png" "$e2e_work/last.png" null: 2>&1 || true)" = 0 ] ||
  fail "the drawing saved at the end is not the one on screen"
album_all_whole
[ "$(album_count)" = 0 ] || fail "a picture reached the full album"
echo "album full-disk test passed: $(grep album "$e2e_work/err.txt")"
