#!/usr/bin/env bash
# The real program as a native Wayland client of sway. Sway runs as an unprivileged user on its
# X11 back end inside Xvfb, so xdotool on the Xvfb moves the Wayland pointer and types, and grim
# takes the output's pictures. DISPLAY stays set for the program too, as on a desktop with
# Xwayland: the Wayland session still wins.
# At scale 1 (1024 x 768): the main window is sway's full-screen xdg-shell window with no title
# bar, named by the desktop file's app id, and the program's first frame already covers the
# screen with the splash inside, no desktop showing again until it ends; no GL library is
# loaded; a red stroke is drawn, stored as a new gallery picture, a fast stroke of 2,000 moves
# does not end the program, a clip is chosen, Shift+Esc quits: "Picture.bmp" holds the clip,
# slot 1 the stroke. A fast stroke alone in a new session is in its saved drawing. At scale 2
# (a 2048 x 1536 output): the layout shows at twice the size with every program pixel a 2 x 2
# block, and a stroke drawn there lands at the logical place in "Picture.bmp". The child lock
# holds sway's Alt+Tab binding back from the compositor; started with --no-lock, the binding
# runs. When the compositor ends, the program keeps its drawing and ends too. The slide menu
# demonstration, beside the program, works with its own Alt keys.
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
  local size=$1 scale=$2
  e2e_screen_size=$size
  e2e_display "$size" || fail "no virtual screen: $(cat "$e2e_work/xvfb.log")"
  rm -rf "$runtime" && mkdir -m 700 "$runtime"
  # The binding leaves a file where sway's user may write: whether the desktop had the key.
  [ -d "$e2e_work/keys" ] || mkdir -m 777 "$e2e_work/keys"
  printf 'output * bg #336699 solid_color\noutput * mode %s scale %s\nbindsym Mod1+Tab exec touch %s\n' \
    "$size" "$scale" "$e2e_work/keys/alt-tab" >"$runtime/sway.conf"
  chown -R nobody "$runtime"
  runuser -u nobody -- env -i HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=x11 WLR_RENDERER=pixman \
    WLR_X11_OUTPUTS=1 DISPLAY="$DISPLAY" sway -c "$runtime/sway.conf" >"$e2e_work/sway.log" 2>&1 &
  e2e_wm=$!
  wait_for [ -S "$runtime/wayland-1" ] || fail "sway did not start: $(tail -5 "$e2e_work/sway.log")"
  wait_for sway_output_ready "$scale" || fail "sway's output did not come up: $(tail -5 "$e2e_work/sway.log")"
}
# sway_output_ready SCALE: sway answers and its output is active at SCALE.
sway_output_ready() {
  swaymsg_ -t get_outputs -r 2>/dev/null | python3 -c '
import json, sys
sys.exit(0 if any(o.get("active") and o.get("scale") == float(sys.argv[1]) for o in json.load(sys.stdin)) else 1)' "$1"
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
# demo_focused: sway has given the keyboard to the slide menu demonstration's window.
demo_focused() {
  swaymsg_ -t get_tree -r 2>/dev/null | python3 -c '
import json, sys
def walk(n):
    yield n
    for c in n.get("nodes", []) + n.get("floating_nodes", []): yield from walk(c)
sys.exit(0 if any(n.get("focused") and n.get("name") == "Slide menus" for n in walk(json.load(sys.stdin))) else 1)'
}

shot() { as_sway grim "$runtime/shot.png" && cp "$runtime/shot.png" "$e2e_work/shot.png"; }
shot_hex() { convert "$e2e_work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -1; }
# output_is X Y COLOUR: a new picture of the output shows COLOUR (#RRGGBB) at X, Y.
output_is() { shot 2>/dev/null && [ "$(shot_hex "$1" "$2")" = "$3" ]; }
# program_usable SCALE: the main window shows its title strip and no splash any more (see
# splash_shown), on an output of SCALE.
program_usable() {
  local left=$(((1024 - 344) / 2)) top=$(((768 - 308) / 2))
  shot 2>/dev/null && [ "$(shot_hex 5 5)" = "#800000" ] || return 1
  [ "$(shot_hex $(((left + 2) * $1)) $(((top + 2) * $1)))" != "#DAA86E" ] ||
    [ "$(shot_hex $(((left + 343) * $1)) $(((top + 307) * $1)))" != "#808080" ]
}

# Pointer and keys in screen pixels of the Xvfb, which are the output's pixels.
pointer_click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; }
pointer_drag() {
  xdotool mousemove "$1" "$2"; sleep 0.15; xdotool mousedown 1; sleep 0.1
  xdotool mousemove "$3" "$4"; sleep 0.1; xdotool mousemove "$5" "$6"; sleep 0.1
  xdotool mouseup 1
}

# Under the leak checker, the Wayland client libraries (SDL's Wayland back end, the keyboard
# state it keeps in xkbcommon) leave memory of their own at exit; the
# program's own leaks are checked in every X11 run. Memory errors stay checked here too.
no_library_leaks() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"; }

# start_program FOLDER SCALE [ARGUMENT...]: starts the program there on an output of SCALE, with
# the arguments; view is then its window as sway sees it. The screen is recorded meanwhile (see
# startup_lib.sh), from before the start until the splash is gone.
start_program() {
  local folder=$1 scale=$2
  shift 2
  e2e_record_start
  (cd "$folder" && WAYLAND_DISPLAY=wayland-1 XDG_RUNTIME_DIR="$runtime" no_library_leaks ./tikodaub "$@" >"$e2e_work/out.txt" 2>"$e2e_work/err.txt") &
  e2e_program=$!
  view=""
  full_screen_view() {
    view=$(program_view 2>/dev/null | head -1 || true)
    case "$view" in *" 1 "*) return 0 ;; esac
    return 1
  }
  wait_for full_screen_view || true
  wait_for program_usable "$scale" || fail "the program's splash did not go"
  e2e_record_stop
  running || fail "the program ended at start: $(cat "$e2e_work/err.txt")"
}

quit_program() {
  xdotool mousemove 500 400
  xdotool key shift+Escape
  wait_end 10 || fail "Shift+Esc did not end the program"
}

# A burst of 2,000 moves in one stroke from (160, 300) to (853, 495), far faster than the
# compositor's frames: a compositor drops a client that does not read its events in time, so the
# program must keep reading them however busy it is with the stroke.
fast_stroke() {
  local burst="mousemove 160 300 mousedown 1" i
  for i in $(seq 0 1999); do burst="$burst mousemove $((160 + (i * 7) % 700)) $((300 + (i % 40) * 5))"; done
  # shellcheck disable=SC2086 # one word per xdotool argument
  xdotool $burst mouseup 1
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
start_program "$folder" 1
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
# Presented in shared memory, the program loads no GL stack: SDL would give its windows EGL
# surfaces, and loading Mesa for them cost tens of MiB and much of a start.
for pid in "$e2e_program" $(pgrep -P "$e2e_program"); do
  [ "$(basename "$(readlink "/proc/$pid/exe")")" = tikodaub ] || continue
  gl=$(grep -o -E '[^/ ]*(libEGL|libGL|libLLVM|_dri)[^/ ]*\.so[^ ]*' "/proc/$pid/maps" | sort -u | tr '\n' ' ' || true)
  [ -z "$gl" ] || fail "the program loaded a GL stack: $gl"
  checked_gl=1
done
[ "${checked_gl:-}" = 1 ] || fail "the program's process was not found"
# One full-screen window from the first frame, the splash inside it.
e2e_check_start_frames "#336699"
shot
# The tool bar's face reaches the top edge: no title bar above the window.
[ "$(shot_hex 512 0)" != "#336699" ] || fail "the output's background shows above the window"
[ "$(program_view | wc -l)" = 1 ] || fail "the program shows more than one window"
# The child lock: sway's binding must not run. Looked for once the session below has gone on for
# seconds, in which the binding would long have run.
xdotool mousemove 500 400 key alt+Tab

pointer_click $((921 + 10)) $((86 + 80 + 10))       # red on the palette
pointer_click $((212 + 25)) 55                      # the pen
pointer_drag $((58 + 100)) $((84 + 100)) $((58 + 250)) $((84 + 100)) $((58 + 400)) $((84 + 100))
# The gallery opens under the pointer (fully open, its grey shadow shows under its last row);
# its second row stores the drawing as a new picture.
xdotool mousemove 978 40
wait_for output_is 978 491 "#808080" || fail "the gallery did not open"
pointer_click 978 $((26 + 58 * 2 + 29))
xdotool mousemove 400 400
wait_for output_is 978 96 "#000080" || fail "the gallery did not close"
fast_stroke
wait_for output_is 853 495 "#FF0000" || fail "the fast stroke is not shown"
running || fail "the program ended during a fast stroke: $(cat "$e2e_work/err.txt")"
pointer_click $((56 + 25)) 55                       # clip art: the chooser inside the window
wait_for output_is $((162 + 100 + 48)) $((134 + 48)) "#00A000" || fail "the chooser does not show the clip"
[ "$(program_view | wc -l)" = 1 ] || fail "the chooser opened a second window"
pointer_click $((162 + 100 + 48)) $((134 + 48))     # the first clip (cell 0)
quit_program
[ ! -e "$e2e_work/keys/alt-tab" ] || fail "with the child lock Alt+Tab reached sway"
picture=$folder/Picture.bmp
[ "$(bmp_size "$picture")" = 861x674 ] || fail "the drawing is $(bmp_size "$picture")"
[ "$(file_hex "$picture" 430 337)" = "#00A000" ] || fail "the chosen clip is not the drawing"
slot=$folder/Images/Image1.bmp
[ -f "$slot" ] || fail "the gallery stored nothing"
for probe in "100 100 #FF0000" "400 100 #FF0000" "250 100 #FF0000" "250 90 #FFFFFF" "250 300 #FFFFFF"; do
  read -r px py want <<<"$probe"
  [ "$(file_hex "$slot" "$px" "$py")" = "$want" ] || fail "slot 1 at $px,$py is not $want"
done
# The fast stroke alone in a new session: the program goes on after it, and the saved drawing
# holds it from its first point to its last (the drawing area starts at 58, 84 on the screen).
folder=$(e2e_folder "$program")
start_program "$folder" 1
fast_stroke
wait_for output_is 853 495 "#000000" || fail "the fast stroke of a new session is not shown"
running || fail "the program ended during a fast stroke: $(cat "$e2e_work/err.txt")"
quit_program
picture=$folder/Picture.bmp
for probe in "102 216" "795 411"; do
  read -r px py <<<"$probe"
  [ "$(file_hex "$picture" "$px" "$py")" = "#000000" ] || fail "the saved drawing lacks the fast stroke at $px,$py"
done
e2e_end_screen

# ---- scale 2 ----
wayland_screen 2048x1536 2
folder=$(e2e_folder "$program")
start_program "$folder" 2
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
  wait_for_line "$e2e_work/demo.txt" '^hot keys:' || fail "the demonstration did not start: $(cat "$e2e_work/demo-err.txt")"
  [ "$(grep -c 'No system-wide keys' "$e2e_work/demo-err.txt")" = 1 ] || fail "the demonstration did not say why it has no system-wide keys"
  # The keys go to the window sway has given the keyboard: the demonstration's, once it shows.
  wait_for demo_focused || fail "the demonstration's window did not get the keyboard"
  xdotool mousemove 1000 1000
  xdotool key alt+Right
  wait_for_line "$e2e_work/demo.txt" '^menus shown' || fail "Alt+Right did not show the menus in the demonstration's window: $(cat "$e2e_work/demo.txt")"
  xdotool key alt+Return
  wait_for_line "$e2e_work/demo.txt" '^chose ' || fail "the Alt keys did not work in the demonstration's window: $(cat "$e2e_work/demo.txt")"
  xdotool key Escape
  wait_end 5 || fail "Esc did not close the demonstration"
fi

# ---- without the lock, then the compositor goes ----
# Without the lock sway's binding runs. Then its session ends with the program still up: the
# program keeps the stroke and ends.
folder=$(e2e_folder "$program")
start_program "$folder" 2 --no-lock
xdotool mousemove 500 400 key alt+Tab
wait_for test -e "$e2e_work/keys/alt-tab" || fail "without the lock Alt+Tab did not reach sway"
pointer_drag $((2 * 158)) $((2 * 284)) $((2 * 308)) $((2 * 284)) $((2 * 458)) $((2 * 284))
wait_for output_is $((2 * 308)) $((2 * 284)) "#000000" || fail "the stroke is not shown"
kill "$e2e_wm"
wait_end 10 || fail "the program outlived its compositor"
grep -q "connection to the compositor was lost" "$e2e_work/err.txt" ||
  fail "the program did not say that it lost its compositor: $(cat "$e2e_work/err.txt")"
picture=$folder/Picture.bmp
[ "$(file_hex "$picture" 250 200)" = "#000000" ] || fail "the stroke was lost with the compositor"
e2e_end_screen
echo "wayland session test passed"
