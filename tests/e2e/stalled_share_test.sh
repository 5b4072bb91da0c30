#!/usr/bin/env bash
# A program folder on a share that stops answering (a network share whose server is gone) does
# not hold the end: the user's data folder (XDG_DATA_HOME, a home on a network share) is a FUSE
# mount (bindfs) whose server is stopped with SIGSTOP after a stroke; the program itself lies
# outside it, as an installed program does (code paged in from a stopped share would stop any
# program); Shift+Esc still ends the program within the exit save's deadline, the drawing
# is kept in the private fallback folder, standard error says where (naming the program folder
# by its path), and the exit status is not 0.
# Needs bindfs and the right to mount (the superuser); otherwise it ends as skipped (77).
# Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
command -v bindfs >/dev/null 2>&1 || { echo "SKIPPED: bindfs is not installed"; exit 77; }
[ -c /dev/fuse ] || { echo "SKIPPED: no /dev/fuse here"; exit 77; }
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"

server=""
cleanup() {
  if [ -n "$server" ]; then kill -CONT "$server" 2>/dev/null || true; fi
  # The program first: it may still wait on the share, which answers again now.
  if [ -n "$e2e_program" ]; then kill -9 "$e2e_program" 2>/dev/null || true; fi
  umount "$e2e_work/share" 2>/dev/null || umount -l "$e2e_work/share" 2>/dev/null || true
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  e2e_cleanup
}
trap cleanup EXIT

mkdir -p "$e2e_work/server/tikodaub" "$e2e_work/share" "$e2e_work/tmp" "$e2e_work/bin"
cp "$program" "$e2e_work/bin/tikodaub"
export XDG_DATA_HOME=$e2e_work/share
# Threads left waiting on the stopped share cannot be stopped for the sanitizer build's leak
# check at the end, which would then wait for them; memory errors stay checked.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if ! bindfs --no-allow-other "$e2e_work/server" "$e2e_work/share" 2>"$e2e_work/bindfs.txt"; then
  echo "SKIPPED: the share cannot be mounted here: $(cat "$e2e_work/bindfs.txt")"
  exit 77
fi
# The server is the bindfs process serving this mount.
for _ in $(seq 50); do
  server=$(pgrep -n -f -- "^bindfs --no-allow-other $e2e_work/server " 2>/dev/null || true)
  [ -n "$server" ] && break
  sleep 0.1
done
[ -n "$server" ] || fail "no bindfs server found for the share"
export TMPDIR="$e2e_work/tmp"
picture="$TMPDIR/tikodaub-$(id -u)/Picture.bmp"

e2e_screen bare
e2e_start "$e2e_work/bin"
palette 0 4            # red
drag 100 100 150 100 200 100 250 100 300 100 350 100 400 100
# The share answers for a while: the stroke's background save reaches it. Then, with a second
# stroke on screen, it stops answering.
wait_for test -s "$e2e_work/server/tikodaub/Picture.bmp" || fail "the stroke was not saved on the share"
drag 100 300 200 300 300 300 400 300
kill -STOP "$server"
start=$(date +%s)
press shift+Escape
# The save in flight and the exit save each wait five seconds at most, the fallback save, the
# end of the line to later starts and the window system's end a few more.
for _ in $(seq 400); do running || break; sleep 0.1; done
running && fail "Shift+Esc did not end the program while its folder did not answer"
elapsed=$(($(date +%s) - start))
status=0
wait "$e2e_program" || status=$?
e2e_program=""
kill -CONT "$server"
[ "$status" != 0 ] || fail "the program ended with status 0 though the drawing was not saved in its folder"
grep -q "the drawing could not be saved as $e2e_work/share/tikodaub/Picture.bmp (its folder did not answer); it is kept as $picture" \
  "$e2e_work/err.txt" || fail "standard error does not say where the drawing is: $(cat "$e2e_work/err.txt")"
expect_row_100_stroke
expect_pixel 250 300 255,0,0 "the stroke drawn after the share's last save"
echo "ok (stalled share: ended after ${elapsed} s with status $status)"
