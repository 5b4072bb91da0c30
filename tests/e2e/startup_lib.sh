# shellcheck shell=bash
# Shared steps of the start-up end-to-end tests (sourced, not run by itself): a virtual screen at
# 1024 x 768, optionally with a window manager or a desktop, a fresh program folder holding a
# copy of the program, starting it and waiting for its splash to go, recording and checking a
# start's frames, and cleaning everything up.
# Needs: Xvfb, xdotool, xdpyinfo, ImageMagick, xwd for recorded starts; openbox, xfwm4 with
# xfce4-panel and dbus-daemon, or i3 for the window-manager runs; without them the test reports
# itself skipped.

# e2e_need TOOL...: ends the test as skipped (77) unless every TOOL is installed: a machine
# without the test tools says nothing about the program.
e2e_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIPPED: $tool is not installed"; exit 77; }
  done
}
e2e_need Xvfb xdotool xdpyinfo convert identify import
# shellcheck source=wait_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"

e2e_work=$(mktemp -d)
e2e_xvfb=""
e2e_wm=""
e2e_desktop=""  # the desktop's other processes: its panel, its session bus
e2e_program=""
e2e_recorder=""

e2e_cleanup() {
  for pid in $e2e_recorder $e2e_program $e2e_desktop $e2e_wm $e2e_xvfb; do kill "$pid" 2>/dev/null || true; done
  for pid in $e2e_program $e2e_desktop $e2e_wm $e2e_xvfb; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL ($e2e_mode): $*"; exit 1; }

# e2e_screen MODE [SIZE]: a new screen (SIZE as 3840x2160, 1024x768 when left out); MODE "wm"
# also starts openbox on it, "xfce" Xfce's window manager xfwm4 and its panels on a session bus
# of their own (DBUS_SESSION_BUS_ADDRESS names it from then on), "i3" the tiling window manager
# i3 with its bar (see e2e_start_i3). Its display number is the first free one from
# E2E_FIRST_DISPLAY to E2E_LAST_DISPLAY (200 to 260 unless set).
e2e_screen() {
  e2e_mode=$1
  local size=${2:-1024x768}
  case $e2e_mode in
    wm) e2e_need openbox ;;
    xfce) e2e_need xfwm4 xfce4-panel dbus-daemon xprop ;;
    i3) e2e_need i3 i3bar xprop ;;
  esac
  e2e_screen_size=$size
  e2e_display "$size" || fail "no virtual screen: $(cat "$e2e_work/xvfb.log")"
  xdpyinfo >/dev/null 2>&1 || fail "no virtual screen"
  case $e2e_mode in
    wm)
      openbox >"$e2e_work/wm.log" 2>&1 &
      e2e_wm=$!
      e2e_await_wm
      ;;
    xfce) e2e_start_xfce ;;
    i3) e2e_start_i3 ;;
  esac
}

e2e_end_screen() {
  for pid in $e2e_program $e2e_desktop $e2e_wm $e2e_xvfb; do kill "$pid" 2>/dev/null || true; done
  for pid in $e2e_program $e2e_desktop $e2e_wm $e2e_xvfb; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  # A server killed outright leaves its lock and socket: the next screen takes another number.
  e2e_program="" e2e_desktop="" e2e_wm="" e2e_xvfb=""
  # The desktop's own session bus went with it.
  if [ "$e2e_mode" = xfce ]; then DBUS_SESSION_BUS_ADDRESS=$e2e_outer_bus; fi
}

# wm_check_window: the window a window manager following the desktop conventions names on the
# root window, once that window names itself too; nothing before.
wm_check_window() {
  local named
  named=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*$') || return 1
  [ "$(xprop -id "$named" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*$')" = "$named" ] && echo "$named"
}

# e2e_await_wm: waits until the window manager has taken the screen.
e2e_await_wm() {
  for _ in $(seq 150); do wm_check_window >/dev/null && return 0; sleep 0.1; done
  fail "the window manager did not start: $(tail -3 "$e2e_work/wm.log")"
}

# visible_window_of CLASS WIDTH: a shown window of that class (case as xdotool matches it) and
# that width, as the panels and bars of desktops are.
visible_window_of() {
  local w
  for w in $(xdotool search --onlyvisible --class "$1" 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -q "Geometry: $2x" && { echo "$w"; return 0; }
  done
  return 1
}

# Xfce: xfwm4 and then xfce4-panel with its default panels (the top one across the screen and a
# dock of launchers at the bottom) in a home folder and on a session bus of their own, the bus
# the desktop's settings service is started on.
e2e_start_xfce() {
  local home=$e2e_work/xfce-home
  mkdir -p "$home"
  e2e_outer_bus=${DBUS_SESSION_BUS_ADDRESS-}
  dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$e2e_work/bus.txt"
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$e2e_work/bus.txt")
  e2e_desktop=$(sed -n 2p "$e2e_work/bus.txt")
  HOME=$home NO_AT_BRIDGE=1 xfwm4 >"$e2e_work/wm.log" 2>&1 &
  e2e_wm=$!
  e2e_await_wm
  HOME=$home NO_AT_BRIDGE=1 xfce4-panel >"$e2e_work/panel.log" 2>&1 &
  e2e_desktop="$e2e_desktop $!"
  for _ in $(seq 200); do visible_window_of xfce4-panel "${e2e_screen_size%x*}" >/dev/null && return 0; sleep 0.1; done
  fail "xfce4-panel showed no panel: $(tail -3 "$e2e_work/panel.log")"
}

# i3 with its bar at the bottom and, so that a test sees whether the desktop's keys reach it,
# bindings that leave a file in $e2e_work/keys: "alt-tab" for Alt+Tab, "alt-f4" for Alt+F4,
# "super" for the Super key alone. A configuration is given, since i3 without one starts its
# first-start wizard.
e2e_start_i3() {
  mkdir -p "$e2e_work/keys"
  cat >"$e2e_work/i3.conf" <<END_OF_CONFIG
# i3 config file (v4)
font pango:monospace 8
bindsym Mod1+Tab exec touch $e2e_work/keys/alt-tab
bindsym Mod1+F4 exec touch $e2e_work/keys/alt-f4
bindsym --release Super_L exec touch $e2e_work/keys/super
bar {
  position bottom
}
END_OF_CONFIG
  i3 -c "$e2e_work/i3.conf" >"$e2e_work/wm.log" 2>&1 &
  e2e_wm=$!
  e2e_await_wm
  for _ in $(seq 150); do visible_window_of i3bar "${e2e_screen_size%x*}" >/dev/null && return 0; sleep 0.1; done
  fail "i3 showed no bar: $(tail -3 "$e2e_work/wm.log")"
}

# e2e_folder PROGRAM: a fresh program folder with the program in it; prints its path.
e2e_folder() {
  local folder
  folder=$(mktemp -d "$e2e_work/prog.XXXX")
  cp "$1" "$folder/tikodaub"
  mkdir "$folder/Images"
  echo "$folder"
}

# full_screen_window: the program's window that covers the whole screen (the splash, also named
# after the program, is smaller), once it is shown.
full_screen_window() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Tiko Daub$' 2>/dev/null); do
    [ "$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p')" = "$e2e_screen_size" ] && { echo "$w"; return 0; }
  done
  return 1
}

# e2e_await_main WHAT: waits for the main window, then for the splash inside it to go (it holds
# for a second once the main window shows).
e2e_await_main() {
  main_window=""
  wait_for full_screen_window >/dev/null || fail "$1 started no full-screen main window"
  main_window=$(full_screen_window)
  wait_for main_usable || fail "the splash of $1 did not go"
}

# e2e_start FOLDER [ARGUMENT...]: starts the program there with the arguments and waits until
# its splash has gone. The program's environment carries a mark of this test run, which every
# process it starts inherits (see e2e_leftovers).
e2e_start() {
  local folder=$1
  shift
  TD_E2E_RUN=$e2e_work "$folder/tikodaub" "$@" >"$e2e_work/out.txt" 2>"$e2e_work/err.txt" &
  e2e_program=$!
  e2e_await_main "the program"
  running || fail "the program ended at start: $(cat "$e2e_work/err.txt")"
}

running() { kill -0 "$e2e_program" 2>/dev/null; }

# e2e_leftovers: the processes still running that a program started by e2e_start started in turn
# (they carry its mark in their environment), one "PID COMMAND" a line.
e2e_leftovers() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qx "TD_E2E_RUN=$e2e_work" || continue
    echo "$pid $({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null)"
  done
}

# Keys go to the main window: the pointer over it and the keyboard focus on it.
press() {
  xdotool mousemove 500 400 || true
  xdotool windowfocus --sync "$main_window" 2>/dev/null || true
  xdotool key "$@" || fail "xdotool could not press $*"
}

# Screen points of the main window on a 1024 x 768 screen: a drawing-area point, a click (button
# 1 unless given; the test then waits for what it does), a tool button by its left edge on the
# tool bar, a palette cell by column and row.
area() { echo $((58 + $1)) $((84 + $2)); }
click_at() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click "${3:-1}"; }
tool() { click_at $(($1 + 25)) $((26 + 4 + 25)); }
palette() { click_at $((921 + 20 * $1 + 10)) $((86 + 20 * $2 + 10)); }

# screen_hex X Y / file_hex FILE X Y: a pixel of the screen or of a picture file as #RRGGBB.
screen_hex() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -1; }
file_hex() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -1; }

# chooser_shown: true while the chooser is open at 1024 x 768. It is drawn inside the main
# window; both its paging arrows show their red, which a drawing never has in both places.
chooser_shown() { [ "$(screen_hex 210 182)" = '#E63946' ] && [ "$(screen_hex 810 586)" = '#E63946' ]; }

# wait_end SECONDS: true once the program has ended. SECONDS is what an idle machine needs; the
# wait lasts $e2e_patience, as a busy one, saving the drawing at the end, may take far longer.
wait_end() {
  wait_for not running || return 1
  wait "$e2e_program" 2>/dev/null || true
  e2e_program=""
}

# bmp_size FILE: "WIDTHxHEIGHT" as identify reads it.
bmp_size() { identify -format '%wx%h' "$1" 2>/dev/null; }

# drag X Y X Y...: a left-button drag through drawing-area points, which the script's own `area`
# turns into screen points: press at the first, move through the rest, release at the last.
drag() {
  local x y
  read -r x y < <(area "$1" "$2"); shift 2
  xdotool mousemove "$x" "$y"; sleep 0.1
  xdotool mousedown 1; sleep 0.1
  while [ $# -ge 2 ]; do
    read -r x y < <(area "$1" "$2"); shift 2
    xdotool mousemove "$x" "$y"; sleep 0.05
  done
  xdotool mouseup 1
}

# picture_rgb X Y: the pixel of the file named by $picture at X, Y as r,g,b.
picture_rgb() {
  local name
  # shellcheck disable=SC2154  # the sourcing script names the file
  name=$(convert "$picture" -format "%[pixel:p{$1,$2}]" info:)
  convert xc:"$name" -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]' info:
}

# expect_pixel X Y COLOUR WHY: fails unless the pixel of $picture at X, Y is COLOUR (r,g,b).
expect_pixel() {
  local got
  got=$(picture_rgb "$1" "$2")
  [ "$got" = "$3" ] || fail "pixel ($1, $2) is $got, expected $3 ($4)"
}

# e2e_start_showcase SHOWCASE PAGE: starts the showcase on PAGE (--menus, --bars) and waits for
# the "ready" line it writes, with its page's places, into $e2e_work/ready.txt.
e2e_start_showcase() {
  "$1" "$2" >"$e2e_work/out.txt" 2>"$e2e_work/err.txt" &
  e2e_program=$!
  wait_for_line "$e2e_work/out.txt" '^ready' || true
  grep '^ready' "$e2e_work/out.txt" >"$e2e_work/ready.txt" || fail "the page never became ready"
}

# shows X Y: true when something covers that point of a page whose background colour is
# $e2e_background (#RRGGBB).
# shellcheck disable=SC2154  # the sourcing script sets the background
shows() { [ "$(screen_hex "$1" "$2")" != "$e2e_background" ]; }
# settles X Y yes|no: waits for "shows X Y" to become that.
settles() {
  if [ "$3" = yes ]; then wait_for shows "$1" "$2"; else wait_for not shows "$1" "$2"; fi
}

# click_reported EXPECTED: a click where the pointer is, which the program must report with a
# line starting with EXPECTED.
click_reported() {
  xdotool click 1
  wait_for_line "$e2e_work/out.txt" "^$1 " || true
  grep -q "^$1 " "$e2e_work/out.txt" || fail "no '$1' reported: $(cat "$e2e_work/out.txt")"
}

# expect_row_100_stroke: the red stroke the paint scripts drag from (100, 100) to (400, 100)
# of the drawing, as saved in $picture: red along it, white just above, below and past its end.
expect_row_100_stroke() {
  local red=255,0,0 white=255,255,255
  expect_pixel 100 100 $red "start of the stroke"
  expect_pixel 250 100 $red "middle of the stroke"
  expect_pixel 400 100 $red "end of the stroke"
  expect_pixel 250 96 $white "above the stroke"
  expect_pixel 250 104 $white "below the stroke"
  expect_pixel 405 100 $white "past the stroke's end"
}

# e2e_record_start: records the screen in the background, a picture of the whole X screen as
# often as xwd can take one (every 0.1 s or sooner), until e2e_record_stop. The first picture is
# taken before it returns: the desktop before the program starts.
e2e_record_start() {
  e2e_need xwd
  e2e_frames=$e2e_work/frames
  rm -rf "$e2e_frames" && mkdir "$e2e_frames"
  xwd -root -silent >"$e2e_frames/00000.xwd"
  (
    i=0
    while [ ! -e "$e2e_frames/stop" ]; do
      i=$((i + 1))
      xwd -root -silent >"$e2e_frames/$(printf %05d "$i").xwd" 2>/dev/null || true
      sleep 0.05
    done
  ) &
  e2e_recorder=$!
}

e2e_record_stop() {
  touch "$e2e_frames/stop"
  wait "$e2e_recorder" 2>/dev/null || true
  e2e_recorder=""
}

# e2e_check_start_frames: every recorded frame shows either the desktop as it was before the
# start, or the program over the whole screen: never part of the screen changed (a splash window
# placed by the desktop, a window of another size), never the desktop again once the program
# showed. The program's frames are told by the four corners and the top edge's middle, which
# differ from the desktop's there (the plain face before the main window, its caption strip and
# panels after). A splash placed on the desktop by itself changes the middle alone.
e2e_check_start_frames() {
  local w h frame points desktop now n i shown=0
  read -r w h <<<"${e2e_screen_size/x/ }"
  points="%[hex:p{0,0}] %[hex:p{$((w - 1)),0}] %[hex:p{0,$((h - 1))}] %[hex:p{$((w - 1)),$((h - 1))}] %[hex:p{$((w / 2)),0}]"
  points="$points %[hex:p{$((w / 2)),$((h / 2))}]"
  read -r -a desktop <<<"$(convert "$e2e_frames/00000.xwd" -depth 8 -format "$points" info:)"
  for frame in "$e2e_frames"/0*.xwd; do
    read -r -a now <<<"$(convert "$frame" -depth 8 -format "$points" info: 2>/dev/null)" || continue
    [ "${#now[@]}" = 6 ] || continue
    # The edges decide; over a desktop whose edges show, the middle must be the desktop's too.
    n=0
    for i in 0 1 2 3 4; do [ "${now[$i]}" = "${desktop[$i]}" ] && n=$((n + 1)); done
    [ $n = 5 ] && [ "${now[5]}" != "${desktop[5]}" ] && n=partial
    case $n in
      5) [ "$shown" = 0 ] || fail "the desktop shows again in $(basename "$frame") after the program's window" ;;
      0) shown=1 ;;
      *) fail "$(basename "$frame") shows the program on part of the screen only (${now[*]} against ${desktop[*]})" ;;
    esac
  done
  [ "$shown" = 1 ] || fail "no recorded frame shows the program"
}
