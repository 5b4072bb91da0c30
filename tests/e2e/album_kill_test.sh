#!/usr/bin/env bash
# The album survives kill -9: twenty runs in one program folder, each storing a new picture with
# the plus (which pushes the fifth slot's picture, one the album never had, out of the gallery)
# and killed at once, at a different moment of the album's writing. Afterwards every PNG in the
# album decodes whole, nothing but PNG files and hidden unfinished files (never ending in ".png")
# lie there, and every picture the gallery ever held is still in the gallery, waiting beside it,
# or in the album. Argument: the program.
set -euo pipefail
here=$(dirname "$0")
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"
# shellcheck source=album_lib.sh
source "$here/album_lib.sh"

e2e_mode="album-kill"
e2e_screen bare
folder=$(e2e_folder "$program")
album="$folder/Album"
# Five pictures of an earlier run, which the album has never seen.
for slot in 1 2 3 4 5; do
  convert -size 861x700 "xc:rgb($((slot * 40)),90,$((250 - slot * 40)))" -fill black \
    -draw "rectangle 10,10 $((100 + slot * 50)),60" -type TrueColor "BMP3:$folder/Images/Image$slot.bmp"
done
signatures() {
  local f
  for f in "$@"; do
    if [ -f "$f" ]; then identify -format '%#\n' "$f"; fi
  done
}
signatures "$folder"/Images/Image?.bmp >"$e2e_work/ever.txt"
# A clip of noise, so that each drawing takes the album a while to encode and write.
mkdir "$folder/Clips"
convert -size 431x337 xc: +noise Random -type TrueColor "BMP3:$folder/Clips/noise.bmp"

runs=20
for run in $(seq 1 $runs); do
  e2e_start "$folder"
  # A drawing of its own: the noise with a stroke at the run's height.
  choose_clip
  tool 212                      # pen
  drag 50 $((20 * run)) 500 $((20 * run))
  gallery_open
  xdotool mousemove 978 "$(row_y 2)"
  sleep 0.2
  xdotool click 1               # store as new
  # Killed at once or a little later: in the middle of the album's writing, or just after.
  sleep "0.0$((run % 10))"
  kill -9 "$e2e_program"
  wait "$e2e_program" 2>/dev/null || true
  e2e_program=""
  signatures "$folder"/Images/Image?.bmp >>"$e2e_work/ever.txt"
done

# A last, ordinary run offers what still waits to the album and ends normally.
e2e_start "$folder"
press shift+Escape
wait_end 20 || fail "Shift+Esc did not end the program"
album_all_whole
{
  signatures "$folder"/Images/Image?.bmp "$folder"/Images/Kept*.bmp
  album_signatures
} | sort -u >"$e2e_work/now.txt"
missing=$(sort -u "$e2e_work/ever.txt" | comm -23 - "$e2e_work/now.txt")
[ -z "$missing" ] || fail "pictures lost after kill -9: $missing"
compgen -G "$folder/Images/Kept*" >/dev/null && fail "pictures still wait beside the gallery: $(ls "$folder/Images")"
echo "album kill test passed ($(album_count) pictures in the album after $runs killed runs)"
