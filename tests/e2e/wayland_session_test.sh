#!/usr/bin/env bash
# The real program as a native Wayland client of sway. Sway runs as an unprivileged user on its
# X11 back end inside Xvfb, so xdotool on the Xvfb moves the Wayland pointer and types, and grim
# takes the output's pictures. DISPLAY stays set for the program too, as on a desktop with
# Xwayland: the Wayland session still wins.
# At scale 1 (1024 x 768): the main window is sway's full-screen xdg-shell window with no title
# bar, named by the desktop file's app id, and the program's first frame already covers the
# screen with the splash inside, no desktop showing again until it ends; a fast stroke of 2,000
# moves does not end it; a red stroke is drawn, stored as a new gallery picture, a clip is chosen, Shift+Esc quits:
# "Picture.bmp" holds the clip, slot 1 the stroke. At scale 2 (a 2048 x 1536 output): the layout
# shows at twice the size with every program pixel a 2 x 2 block, and a stroke drawn there lands
# at the logical place in "Picture.bmp". When the compositor ends, the program keeps its drawing
# and ends too. The slide menu demonstration, beside the program, works with its own Alt keys.
# Argument: the program.
set -euo pipefail
here=$(dirname "$0")
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"
e2e_need sway swaymsg grim runuser xwd
e2e_mode=wayland

# Sway refuses to run as root: it runs as nobody, with a runtime folder of its own that the
# program (the test's user) reaches as well.
chmod 711 "$e2e_work"
runtime=$e2e_work/run
as_sway() { runuser -u nobody -- env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-1 "$@"; }

# wayland_screen SIZE SCALE: Xvfb of SIZE with sway's output filling it at SCALE.
wayland_screen() {
  local size=$1 scale=$2 n
  for n in $(seq "${E2E_FIRST_DISPLAY:-200}" "${E2E_LAST_DISPLAY:-260}"); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then break; fi
  done
  e2e_screen_size=$size
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >"$e2e_work/xvfb.log" 2>&1 &
  e2e_xvfb=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  rm -rf "$runtime" && mkdir -m 700 "$runtime"
  printf 'output * bg #336699 solid_color\noutput * mode %s scale %s\n' "$size" "$scale" >"$runtime/sway.conf"
  chown -R nobody "$runtime"
  runuser -u nobody -- env -i HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=x11 WLR_RENDERER=pixman \
    WLR_X11_OUTPUTS=1 DISPLAY="$DISPLAY" sway -c "$runtime/sway.conf" >"$e2e_work/sway.log" 2>&1 &
  e2e_wm=$!
  for _ in $(seq 100); do [ -S "$runtime/wayland-1" ] && break; sleep 0.1; done
  [ -S "$runtime/wayland-1" ] || fail "sway did not start: $(tail -5 "$e2e_work/sway.log")"
  sleep 0.5
}

swaymsg_() { as_sway env SWAYSOCK="$(ls "$runtime"/sway-ipc.*.sock)" swaymsg "$@"; }
# The program's window as sway sees it: "shell fullscreen_mode width height".
program_view() {
  swaymsg_ -t get_tree -r | python3 -c '
import json, sys
def walk(n):
    if n.get("pid") and n.get("name") == "Tiko Daub": yield n
    for c in n.get("nodes", []) + n.get("floating_nodes", []): yield from walk(c)
for n in walk(json.load(sys.stdin)):
    print(n.get("shell"), n.get("fullscreen_mode"), n["rect"]["width"], n["rect"]["height"])'
}

shot() { as_sway grim "$runtime/shot.png" && cp "$runtime/shot.png" "$e2e_work/shot.png"; }
shot_hex() { convert "$e2e_work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -1; }

# Pointer and keys in screen pixels of the Xvfb, which are the output's pixels.
pointer_click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.4; }
pointer_drag() {
  xdotool mousemove "$1" "$2"; sleep 0.15; xdotool mousedown 1; sleep 0.1
  xdotool mousemove "$3" "$4"; sleep 0.1; xdotool mousemove "$5" "$6"; sleep 0.1
  xdotool mouseup 1; sleep 0.4
}

# Under the leak checker, the Wayland client libraries (SDL's Wayland back end, the keyboard
# state it keeps in xkbcommon, the EGL driver it loads) leave memory of their own at exit; the
# program's own leaks are checked in every X11 run. Memory errors stay checked here too.
no_library_leaks() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"; }

# start_program FOLDER: starts the program there; view is then its window as sway sees it. The
# screen is recorded meanwhile (see startup_lib.sh), from before the start until the splash is gone.
start_program() {
  e2e_record_start
  (cd "$1" && WAYLAND_DISPLAY=wayland-1 XDG_RUNTIME_DIR="$runtime" no_library_leaks ./tikodaub >"$e2e_work/out.txt" 2>"$e2e_work/err.txt") &
  e2e_program=$!
  view=""
  for _ in $(seq 150); do
    view=$(program_view 2>/dev/null | head -1 || true)
    case "$view" in *" 1 "*) break ;; esac
    sleep 0.1
  done
  sleep 1.5  # the splash, inside the main window, holds for a second
  e2e_record_stop
  running || fail "the program ended at start: $(cat "$e2e_work/err.txt")"
}

quit_program() {
  xdotool mousemove 500 400; sleep 0.1
  xdotool key shift+Escape
  wait_end 10 || fail "Shift+Esc did not end the program"
}

# One clip: the chooser puts clips in a random order.
clips_folder() {
  mkdir -p "$1/Clips"
  convert -size 40x30 "xc:rgb(0,160,0)" "BMP3:$1/Clips/a-green.bmp"
}

# ---- scale 1 ----
wayland_screen 1024x768 1
folder=$(e2e_folder "$program")
clips_folder "$folder"
start_program "$folder"
[ "$view" = "xdg_shell 1 1024 768" ] || fail "the main window is not a native full-screen window: '$view'"
# Desktops show the installed program's name and icon for its window: its app id is the name of
# the desktop file.
app_id=$(swaymsg_ -t get_tree -r | python3 -c '
import json, sys
def walk(n):
    if n.get("pid"): yield n
    for c in n.get("nodes", []) + n.get("floating_nodes", []): yield from walk(c)
print(" ".join(n.get("app_id") or "-" for n in walk(json.load(sys.stdin))))')
[ "$app_id" = org.tikodaub.TikoDaub ] || fail "the window's app id is '$app_id'"
# One full-screen window from the first frame, the splash inside it.
e2e_check_start_frames "#336699"
shot
# The tool bar's face reaches the top edge: no title bar above the window.
[ "$(shot_hex 512 0)" != "#336699" ] || fail "the output's background shows above the window"
[ "$(program_view | wc -l)" = 1 ] || fail "the program shows more than one window"

pointer_click $((921 + 10)) $((86 + 80 + 10))       # red on the palette
pointer_click $((212 + 25)) 55                      # the pen
pointer_drag $((58 + 100)) $((84 + 100)) $((58 + 250)) $((84 + 100)) $((58 + 400)) $((84 + 100))
# The gallery opens under the pointer; its second row stores the drawing as a new picture.
xdotool mousemove 978 40; sleep 1
pointer_click 978 $((26 + 58 * 2 + 29))
xdotool mousemove 400 400; sleep 1
# A burst of 2,000 moves in one stroke, far faster than the compositor's frames: the program
# keeps reading its events and writing its pictures, and goes on.
burst="mousemove 160 300 mousedown 1"
for i in $(seq 0 1999); do burst="$burst mousemove $((160 + (i * 7) % 700)) $((300 + (i % 40) * 5))"; done
# shellcheck disable=SC2086 # one word per xdotool argument
xdotool $burst mouseup 1
sleep 1
running || fail "the program ended during a fast stroke: $(cat "$e2e_work/err.txt")"
pointer_click $((56 + 25)) 55                       # clip art: the chooser inside the window
shot
[ "$(program_view | wc -l)" = 1 ] || fail "the chooser opened a second window"
pointer_click $((162 + 100 + 48)) $((134 + 48))     # the first clip (cell 0)
quit_program
picture=$folder/Picture.bmp
[ "$(bmp_size "$picture")" = 861x674 ] || fail "the drawing is $(bmp_size "$picture")"
[ "$(file_hex "$picture" 430 337)" = "#00A000" ] || fail "the chosen clip is not the drawing"
slot=$folder/Images/Image1.bmp
[ -f "$slot" ] || fail "the gallery stored nothing"
for probe in "100 100 #FF0000" "400 100 #FF0000" "250 100 #FF0000" "250 90 #FFFFFF" "250 300 #FFFFFF"; do
  read -r px py want <<<"$probe"
  [ "$(file_hex "$slot" "$px" "$py")" = "$want" ] || fail "slot 1 at $px,$py is not $want"
done
e2e_end_screen

# ---- scale 2 ----
wayland_screen 2048x1536 2
folder=$(e2e_folder "$program")
start_program "$folder"
[ "$view" = "xdg_shell 1 1024 768" ] || fail "at scale 2 the window is '$view', not full-screen in points"
shot
[ "$(identify -format '%wx%h' "$e2e_work/shot.png")" = 2048x1536 ] || fail "grim's picture is not the output's pixels"
# Every program pixel is a 2 x 2 block: halving and doubling again changes nothing.
convert "$e2e_work/shot.png" -sample 50% -sample 200% "$e2e_work/blocks.png"
diff=$(compare -metric AE "$e2e_work/shot.png" "$e2e_work/blocks.png" null: 2>&1 || true)
[ "$diff" = 0 ] || fail "$diff pixels are not in 2 x 2 blocks"
# The layout at twice the size: the palette's red cell at (931, 176) logical.
[ "$(shot_hex $((2 * 931)) $((2 * 176)))" = "#FF0000" ] || fail "the palette is not at twice its place"
pointer_click $((2 * 931)) $((2 * 176))
pointer_click $((2 * (212 + 25))) $((2 * 55))
pointer_drag $((2 * 158)) $((2 * 284)) $((2 * 308)) $((2 * 284)) $((2 * 458)) $((2 * 284))
quit_program
picture=$folder/Picture.bmp
# A fresh drawing is as tall as the screen less the tool bar and the bottom strip.
[ "$(bmp_size "$picture")" = 861x700 ] || fail "at scale 2 the drawing is $(bmp_size "$picture")"
for probe in "100 200 #FF0000" "400 200 #FF0000" "250 190 #FFFFFF" "250 210 #FFFFFF"; do
  read -r px py want <<<"$probe"
  [ "$(file_hex "$picture" "$px" "$py")" = "$want" ] || fail "at scale 2 the drawing at $px,$py is not $want"
done

# ---- the slide menu demonstration ----
# System-wide keys cannot exist on Wayland: it says so once, and the same Alt keys work in its
# own window, which has the keyboard.
demo="$(dirname "$program")/tools/menudemo/slidemenu_demo"
if [ -x "$demo" ]; then
  (WAYLAND_DISPLAY=wayland-1 XDG_RUNTIME_DIR="$runtime" no_library_leaks "$demo" >"$e2e_work/demo.txt" 2>"$e2e_work/demo-err.txt") &
  e2e_program=$!
  for _ in $(seq 100); do grep -q '^hot keys:' "$e2e_work/demo.txt" 2>/dev/null && break; sleep 0.1; done
  [ "$(grep -c 'No system-wide keys' "$e2e_work/demo-err.txt")" = 1 ] || fail "the demonstration did not say why it has no system-wide keys"
  xdotool mousemove 1000 1000; sleep 0.3
  xdotool key alt+Right; sleep 1
  xdotool key alt+Return; sleep 1
  grep -q '^chose ' "$e2e_work/demo.txt" || fail "the Alt keys did not work in the demonstration's window: $(cat "$e2e_work/demo.txt")"
  xdotool key Escape
  wait_end 5 || fail "Esc did not close the demonstration"
fi

# ---- the compositor goes ----
# Its session ends with the program still up: the program keeps the stroke and ends.
folder=$(e2e_folder "$program")
start_program "$folder"
pointer_drag $((2 * 158)) $((2 * 284)) $((2 * 308)) $((2 * 284)) $((2 * 458)) $((2 * 284))
kill "$e2e_wm"
wait_end 10 || fail "the program outlived its compositor"
picture=$folder/Picture.bmp
[ "$(file_hex "$picture" 250 200)" = "#000000" ] || fail "the stroke was lost with the compositor"
e2e_end_screen
echo "wayland session test passed"
