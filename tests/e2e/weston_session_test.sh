#!/usr/bin/env bash
# The real program as a native Wayland client of weston's desktop shell, weston running on its
# X11 back end inside Xvfb, so xdotool on the Xvfb moves weston's pointer and the Xvfb's pictures
# are weston's output. From before the start the screen shows weston's desktop, then the program
# over the whole screen with the splash inside: no frame of the program on part of the screen,
# no desktop between. The first click after the pointer comes onto the window draws, and
# Shift+Esc ends the program with the dot in "Picture.bmp". Argument: the program.
set -euo pipefail
program=${1:?program}
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"
e2e_need weston xwd
e2e_screen bare
e2e_mode=weston

runtime=$e2e_work/run
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --width=1024 --height=768 --socket=wayland-td \
  --idle-time=0 >"$e2e_work/weston.log" 2>&1 &
e2e_wm=$!
for _ in $(seq 100); do [ -S "$runtime/wayland-td" ] && break; sleep 0.1; done
[ -S "$runtime/wayland-td" ] || { echo "SKIPPED: weston did not start: $(tail -3 "$e2e_work/weston.log")"; exit 77; }
# Its desktop shell draws the background and the panel once it has started.
for _ in $(seq 100); do grep -q "desktop-shell" "$e2e_work/weston.log" && break; sleep 0.1; done
for _ in $(seq 100); do [ "$(screen_hex 0 0)" != "#000000" ] && break; sleep 0.1; done

folder=$(e2e_folder "$program")
e2e_record_start
# The Wayland client library and SDL's Wayland driver keep some memory to the end, which the
# sanitizer build would report as leaks of the program's; memory errors stay checked.
(cd "$folder" && WAYLAND_DISPLAY=wayland-td XDG_RUNTIME_DIR=$runtime \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ./tikodaub >"$e2e_work/out.txt" 2>"$e2e_work/err.txt") &
e2e_program=$!
# The main window is up once the caption strip's red covers the screen's top edge; the splash
# inside holds for a second more.
for _ in $(seq 150); do [ "$(screen_hex 300 5)" = "#800000" ] && break; sleep 0.1; done
[ "$(screen_hex 300 5)" = "#800000" ] || fail "no full-screen main window: $(cat "$e2e_work/err.txt")"
wait_for main_usable || fail "the splash did not give way to the drawing area"
e2e_record_stop
running || fail "the program ended at start: $(cat "$e2e_work/err.txt")"
e2e_check_start_frames

# The pointer comes onto the drawing area; a click a moment later leaves the pen's dot.
read -r x y < <(area 300 200)
xdotool mousemove "$x" "$y"
sleep 0.2                 # a child's click comes a moment after the pointer enters
xdotool click 1
xdotool mousemove 1000 700
for _ in $(seq 50); do [ "$(screen_hex "$x" "$y")" = "#000000" ] && break; sleep 0.1; done
[ "$(screen_hex "$x" "$y")" = "#000000" ] || fail "the first click drew nothing"

xdotool mousemove 500 400
xdotool key shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program"
[ "$(file_hex "$folder/Picture.bmp" 300 200)" = "#000000" ] || fail "the dot is not in the drawing"
echo "weston session test passed"
