#!/usr/bin/env bash
# The program's sound under Xvfb at 1024 x 768, written by SDL's disk audio driver to a file at the
# device's rate (48 kHz stereo floats, 512-frame buffers of 4096 bytes), so that a byte offset in
# the file is a moment of the session. A pen stroke, a spray, a fill, a palette pick and a store
# must each sound between the moment they were asked for and two buffers after their effect was
# seen; a pointer held still is silent; the stroke on the right is louder on the right, the spray
# on the left on the left; no sample reaches full scale. Then: --quiet opens no audio device at
# all, and with no audio driver the program starts, paints and saves. Argument: the program.
set -euo pipefail
here=$(dirname "$0")
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"
e2e_need python3 stat

buffer=4096
audio="$e2e_work/audio.raw"
measure() { python3 "$here/sound_audio.py" "$@"; }
bytes() { stat -c %s "$audio" 2>/dev/null || echo 0; }

# wait_bytes N: until the device has written N bytes (it writes at its rate, a buffer at a time).
wait_bytes() {
  for _ in $(seq 600); do [ "$(bytes)" -ge "$1" ] && return 0; sleep 0.05; done
  fail "the audio file stopped growing at $(bytes) bytes, short of $1"
}
# await_quiet: until the last ten buffers written are silent.
await_quiet() {
  local b
  for _ in $(seq 300); do
    b=$(bytes)
    if [ "$b" -ge $((10 * buffer)) ] && measure silent "$audio" $((b - 10 * buffer)) "$b"; then return 0; fi
    sleep 0.05
  done
  fail "the program never fell silent"
}
# sounded WHAT FROM SEEN: WHAT was asked for when the file held FROM bytes and its effect was seen
# when it held SEEN; its sound must begin in between, or within two buffers after.
sounded() {
  local until=$(($3 + 2 * buffer)) first
  wait_bytes $((until + buffer))
  first=$(measure first "$audio" "$2" "$until")
  [ "$first" -ge 0 ] || fail "$1: no sound between byte $2 and two buffers after its effect (byte $until)"
  echo "$1: sound at byte $first, asked at $2, seen at $3"
}
# painted X Y: true once the screen point is no longer white.
painted() { [ "$(screen_hex "$1" "$2")" != "#FFFFFF" ]; }
# await CONDITION...: until the condition holds.
await() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.05; done
  fail "waited in vain for: $*"
}
# level_on SIDE FROM TO: fails unless the range is heard (a mean level above -50 dB) and channel
# SIDE (left or right) is the louder by half again.
level_on() {
  local left right
  read -r left right < <(measure rms "$audio" "$2" "$3")
  if [ "$1" = right ]; then
    python3 -c "import sys; sys.exit(0 if $right > 1.5 * $left and $right > 0.003 else 1)" ||
      fail "right $right not louder than left $left"
  else
    python3 -c "import sys; sys.exit(0 if $left > 1.5 * $right and $left > 0.003 else 1)" ||
      fail "left $left not louder than right $right"
  fi
  echo "levels left $left, right $right"
}

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
e2e_screen plain
folder=$(e2e_folder "$program")
e2e_start "$folder"
! grep -q "no sound" "$e2e_work/err.txt" || fail "no audio device: $(cat "$e2e_work/err.txt")"
wait_bytes $((20 * buffer))
await_quiet

# A pen stroke on the right of the drawing area (the pen is chosen at start), then the pointer
# held still with the button down.
read -r x y < <(area 650 200)
xdotool mousemove "$x" "$y"
await_quiet
from=$(bytes)
xdotool mousedown 1
await painted "$x" "$y"
sounded "the pen's press" "$from" "$(bytes)"
stroke_from=$(bytes)
for step in $(seq 1 20); do xdotool mousemove $((x + 10 * step)) "$y"; done
await painted $((x + 200)) "$y"
still=$(bytes)
sounded "the pen stroke" "$stroke_from" "$still"
level_on right "$stroke_from" "$still"
wait_bytes $((still + 50 * buffer))
measure silent "$audio" $((still + 30 * buffer)) $((still + 50 * buffer)) || fail "a still pointer is not silent"
xdotool mouseup 1
await_quiet

# The spray on the left.
tool 264
read -r x y < <(area 60 450)
xdotool mousemove "$x" "$y"
await_quiet
from=$(bytes)
xdotool mousedown 1
for step in $(seq 1 15); do xdotool mousemove $((x + 8 * step)) "$y"; done
xdotool mouseup 1
sprayed() { import -window root -crop "160x60+$((x - 20))+$((y - 30))" -depth 8 -format '%[min]' info: | grep -qv '^255$'; }
await sprayed
seen=$(bytes)
sounded "the spray" "$from" "$seen"
level_on left "$from" "$seen"
await_quiet

# A palette pick: the picked cell gets its white frame.
framed() { [ "$(screen_hex $((921 + 20 * 2)) $((86 + 20 * 10 + 10)))" = "#FFFFFF" ]; }
! framed || fail "the palette cell is framed before the pick"
xdotool mousemove $((921 + 20 * 2 + 10)) $((86 + 20 * 10 + 10))
await_quiet
from=$(bytes)
xdotool click 1
await framed
sounded "the palette pick" "$from" "$(bytes)"
await_quiet

# A fill of the white around the strokes.
tool 316
read -r x y < <(area 400 550)
xdotool mousemove "$x" "$y"
await_quiet
from=$(bytes)
xdotool click 1
await painted "$x" "$y"
sounded "the fill" "$from" "$(bytes)"
await_quiet

# A store as a new picture from the gallery in the top-right corner: hovering slides it open
# (with its whoosh), then the store row.
gallery_opened() { [ "$(screen_hex 978 $((26 + 58 * 7 + 29)))" != "$palette_pixel" ]; }
palette_pixel=$(screen_hex 978 $((26 + 58 * 7 + 29)))
xdotool mousemove 978 40
await gallery_opened
xdotool mousemove 978 $((26 + 58 * 2 + 29))
await_quiet
from=$(bytes)
xdotool click 1
stored() { [ -f "$folder/Images/Image1.bmp" ]; }
await stored
sounded "the store" "$from" "$(bytes)"

peak=$(measure peak "$audio")
python3 -c "import sys; sys.exit(0 if $peak < 0.999 else 1)" || fail "a sample clips: $peak"
echo "loudest sample $peak"
press shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program"

# Started quiet: no audio device, so the disk driver writes no file; the program paints.
e2e_end_screen
quiet_audio="$e2e_work/quiet.raw"
export SDL_DISKAUDIOFILE="$quiet_audio"
e2e_screen plain
folder=$(e2e_folder "$program")
"$folder/tikodaub" --quiet >"$e2e_work/out.txt" 2>"$e2e_work/err.txt" &
e2e_program=$!
e2e_await_main "the quiet program"
read -r x y < <(area 300 300)
xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 50)) "$y" mouseup 1
await painted $((x + 50)) "$y"
[ ! -e "$quiet_audio" ] || fail "--quiet opened an audio device"
! grep -q "no sound" "$e2e_work/err.txt" || fail "--quiet tried to open an audio device"
press shift+Escape
wait_end 10 || fail "Shift+Esc did not end the quiet program"

# No audio driver at all: one line says so, and the program paints and saves.
e2e_end_screen
export SDL_AUDIODRIVER=nonexistent
e2e_screen plain
folder=$(e2e_folder "$program")
e2e_start "$folder"
[ "$(grep -c "no sound" "$e2e_work/err.txt")" = 1 ] || fail "no single line about the missing sound: $(cat "$e2e_work/err.txt")"
palette 0 4
drag 100 100 150 100 200 100 250 100 300 100 350 100 400 100
press shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program without sound"
picture="$folder/Picture.bmp"
expect_row_100_stroke
echo "sound test passed"
