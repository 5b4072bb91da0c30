# shellcheck shell=bash
# Shared steps of the start-up end-to-end tests (sourced, not run by itself): a virtual screen at
# 1024 x 768, optionally with a window manager, a fresh program folder holding a copy of the
# program, starting it and waiting for its splash to go, and cleaning everything up.
# Needs: Xvfb, xdotool, xdpyinfo, ImageMagick, openbox for the window-manager runs; without them
# the test reports itself skipped.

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
e2e_program=""

e2e_cleanup() {
  for pid in $e2e_program $e2e_wm $e2e_xvfb; do kill "$pid" 2>/dev/null || true; done
  for pid in $e2e_program $e2e_wm $e2e_xvfb; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL ($e2e_mode): $*"; exit 1; }

# e2e_screen MODE [SIZE]: a new screen (SIZE as 3840x2160, 1024x768 when left out); MODE "wm"
# also starts openbox on it. Its display number is the first free one from E2E_FIRST_DISPLAY to
# E2E_LAST_DISPLAY (200 to 260 unless set).
e2e_screen() {
  e2e_mode=$1
  local size=${2:-1024x768}
  [ "$e2e_mode" != wm ] || e2e_need openbox
  e2e_screen_size=$size
  e2e_display "$size" || fail "no virtual screen: $(cat "$e2e_work/xvfb.log")"
  xdpyinfo >/dev/null 2>&1 || fail "no virtual screen"
  if [ "$e2e_mode" = wm ]; then
    openbox >"$e2e_work/wm.log" 2>&1 &
    e2e_wm=$!
    wait_for wm_ready || fail "openbox did not take the screen: $(cat "$e2e_work/wm.log")"
  fi
}

e2e_end_screen() {
  for pid in $e2e_program $e2e_wm $e2e_xvfb; do kill "$pid" 2>/dev/null || true; done
  for pid in $e2e_program $e2e_wm $e2e_xvfb; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
  e2e_program="" e2e_wm="" e2e_xvfb=""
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

# e2e_start FOLDER: starts the program there and waits until its splash has gone.
e2e_start() {
  "$1/tikodaub" >"$e2e_work/out.txt" 2>"$e2e_work/err.txt" &
  e2e_program=$!
  e2e_await_main "the program"
  running || fail "the program ended at start: $(cat "$e2e_work/err.txt")"
}

running() { kill -0 "$e2e_program" 2>/dev/null; }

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
