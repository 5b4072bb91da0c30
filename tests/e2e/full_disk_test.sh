#!/usr/bin/env bash
# A drawing is never lost to a full disk or a data folder that cannot be written: the installed
# program's data folder on a small tmpfs filled up while the child draws (the close cannot save
# there), then a data folder on a read-only mount. Each time the drawing is kept in the user's
# private fallback folder under $TMPDIR, standard error says where, and the exit status is not 0.
# Needs the right to mount (the superuser); otherwise it says so and ends as skipped (status 77).
# Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"

mounts=()
cleanup() {
  for mount in "${mounts[@]}"; do umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true; done
  e2e_cleanup
}
trap cleanup EXIT

# Installed: the executable in a bin folder without picture folders beside it.
mkdir -p "$e2e_work/prefix/bin" "$e2e_work/tmp" "$e2e_work/full" "$e2e_work/readonly/tikodaub/Images"
cp "$program" "$e2e_work/prefix/bin/tikodaub"
export TMPDIR="$e2e_work/tmp"
fallback="$TMPDIR/tikodaub-$(id -u)"
picture="$fallback/Picture.bmp"

if ! mount -t tmpfs -o size=3m tikodaub-full "$e2e_work/full" 2>/dev/null; then
  echo "SKIPPED: a tmpfs cannot be mounted here (needs the superuser and the right to mount)"
  exit 77
fi
mounts+=("$e2e_work/full")

# wait_status: waits for the program's end and sets status to its exit status (in this shell:
# only the program's parent can read it).
wait_status() {
  wait_for not running || fail "the program did not end"
  status=0
  wait "$e2e_program" || status=$?
  e2e_program=""
}

e2e_mode="full-disk"
e2e_screen bare
export XDG_DATA_HOME="$e2e_work/full"
e2e_start "$e2e_work/prefix/bin"
dd if=/dev/zero of="$e2e_work/full/filler" bs=64k 2>/dev/null || true
palette 0 4            # red
drag 100 100 150 100 200 100 250 100 300 100 350 100 400 100
press shift+Escape
wait_status
[ "$status" != 0 ] || fail "the program ended with status 0 though the drawing was not saved"
grep -q "kept as $picture" "$e2e_work/err.txt" || fail "standard error does not say where the drawing is: $(cat "$e2e_work/err.txt")"
# The folder is named by its path, not by the link the program opens it through.
grep -q "could not be saved as $e2e_work/full/tikodaub/Picture.bmp;" "$e2e_work/err.txt" ||
  fail "standard error does not name the program folder by its path: $(cat "$e2e_work/err.txt")"
expect_row_100_stroke
echo "ok (full disk: status $status)"

e2e_mode="read-only"
mount --bind "$e2e_work/readonly" "$e2e_work/readonly"
mounts=("$e2e_work/readonly" "${mounts[@]}")
mount -o remount,bind,ro "$e2e_work/readonly"
rm -rf "$fallback"
export XDG_DATA_HOME="$e2e_work/readonly"
e2e_start "$e2e_work/prefix/bin"
grep -q "kept in $fallback" "$e2e_work/err.txt" || fail "standard error does not say where the drawings go: $(cat "$e2e_work/err.txt")"
palette 0 4
drag 100 100 150 100 200 100 250 100 300 100 350 100 400 100
press shift+Escape
wait_status
[ "$status" != 0 ] || fail "the program ended with status 0 though its data folder could not be written"
[ ! -e "$e2e_work/readonly/tikodaub/Picture.bmp" ] || fail "a drawing appeared in the read-only folder"
expect_row_100_stroke
echo "ok (read-only data folder: status $status)"

# "+" on a full disk: five taps store nothing and move, delete or change no slot picture.
e2e_mode="store as new"
mkdir -p "$e2e_work/portable"
# Room for the program (several times larger in a sanitizer build) and the gallery, then filled.
portable_kb=$(($(stat -c %s "$program") / 1024 + 16384))
mount -t tmpfs -o size="${portable_kb}k" tikodaub-portable "$e2e_work/portable"
mounts=("$e2e_work/portable" "${mounts[@]}")
mkdir "$e2e_work/portable/Images"
cp "$program" "$e2e_work/portable/tikodaub"
for n in 1 2 3 4 5; do
  convert -size 60x40 "xc:rgb($((n * 40)),0,0)" "BMP3:$e2e_work/portable/Images/Image$n.bmp"
done
slots() { (cd "$e2e_work/portable/Images" && md5sum Image*.bmp); }
before=$(slots)
e2e_start "$e2e_work/portable"
drag 100 100 150 100 200 100
dd if=/dev/zero of="$e2e_work/portable/filler" bs=64k 2>/dev/null || true
# The gallery opens under the pointer; its last row then covers the palette at (978, 461).
closed=$(screen_hex 978 461)
xdotool mousemove 978 40
for _ in $(seq 100); do [ "$(screen_hex 978 461)" != "$closed" ] && break; sleep 0.1; done
[ "$(screen_hex 978 461)" != "$closed" ] || fail "hovering did not open the gallery"
xdotool mousemove 978 $((26 + 58 * 2 + 29))
for _ in 1 2 3 4 5; do xdotool click 1; done
# Once there is room again one tap stores the drawing; the slots move down by one. Events are
# handled in order: once the program has ended, every tap has been handled.
first=$(slots | sed -n 1p)
slot1_changed() { [ "$(slots | sed -n 1p)" != "$first" ]; }
wait_for_taps() { e2e_patience=10 wait_for slot1_changed; }
wait_for_taps && fail "a tap on a full disk changed slot 1: $(slots)"
[ "$(slots)" = "$before" ] || fail "the slot pictures changed: $(slots)"
rm "$e2e_work/portable/filler"
xdotool click 1
wait_for_taps || fail "the tap with room again stored nothing"
press shift+Escape
wait_status
[ "$(slots | sed -n 2p | cut -d' ' -f1)" = "$(echo "$before" | sed -n 1p | cut -d' ' -f1)" ] ||
  fail "slot 1's picture did not move to slot 2: $(slots)"
[ "$(slots | sed -n 5p | cut -d' ' -f1)" = "$(echo "$before" | sed -n 4p | cut -d' ' -f1)" ] ||
  fail "slot 4's picture did not move to slot 5: $(slots)"
echo "ok (store as new on a full disk: status $status)"
