# shellcheck shell=bash
# Waiting in the end-to-end tests (sourced by startup_lib.sh): a test waits for what it expects to
# see (a pixel, a line of output, a window, a file, a process ending), never for a fixed time, as
# a busy machine may take many times longer than an idle one. Each wait has a deadline of
# $e2e_patience seconds (60 unless E2E_PATIENCE says otherwise) and then reports failure.

e2e_patience=${E2E_PATIENCE:-60}

# wait_for COMMAND...: runs COMMAND every tenth of a second until it succeeds; false if it still
# fails after $e2e_patience seconds (checked once more at the deadline).
wait_for() {
  local deadline=$((SECONDS + e2e_patience))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# not COMMAND...: true when COMMAND fails, to wait for a condition to go away.
not() { ! "$@"; }

# screen_is X Y COLOUR: true while the screen shows COLOUR (#RRGGBB) at X, Y.
screen_is() { [ "$(screen_hex "$1" "$2")" = "$3" ]; }
# wait_for_pixel X Y COLOUR / wait_for_pixel_not X Y COLOUR: until the screen shows COLOUR there,
# or until it shows anything else.
wait_for_pixel() { wait_for screen_is "$@"; }
wait_for_pixel_not() { wait_for not screen_is "$@"; }

# has_line FILE REGEX / wait_for_line FILE REGEX: a line of FILE matches the extended REGEX.
has_line() { grep -qE -- "$2" "$1" 2>/dev/null; }
wait_for_line() { wait_for has_line "$@"; }

# wait_for_window NAME: until a window whose name matches NAME (a regular expression) exists.
has_window() { xdotool search --name "$1" >/dev/null 2>&1; }
wait_for_window() { wait_for has_window "$1"; }

# wm_ready: a window manager has taken the screen (it names its check window on the root).
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# e2e_display SIZE: a new Xvfb of SIZE (as 1024x768) on the first free display from
# E2E_FIRST_DISPLAY to E2E_LAST_DISPLAY (200 to 260 unless set); exports DISPLAY and sets
# e2e_xvfb. Scripts started at once never share a display: the X server takes the display's lock
# itself and, through -displayfd, writes its number once it listens, or ends when another server
# holds it, and then the next one is tried. The server does not reset when its last client goes:
# a reset refuses connections for a moment, and a window manager started just after the check
# that the screen answers would find no display.
# shellcheck disable=SC2154  # startup_lib.sh makes e2e_work
e2e_display() {
  local n got fifo=$e2e_work/displayfd
  for n in $(seq "${E2E_FIRST_DISPLAY:-200}" "${E2E_LAST_DISPLAY:-260}"); do
    [ ! -e "/tmp/.X$n-lock" ] || continue
    rm -f "$fifo" && mkfifo "$fifo"
    Xvfb ":$n" -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$fifo" >"$e2e_work/xvfb.log" 2>&1 &
    e2e_xvfb=$!
    got=""
    read -r -t "$e2e_patience" got <"$fifo" || true
    if [ "$got" = "$n" ]; then
      export DISPLAY=":$n"
      return 0
    fi
    kill "$e2e_xvfb" 2>/dev/null || true
    wait "$e2e_xvfb" 2>/dev/null || true
    e2e_xvfb=""
  done
  return 1
}

# The program's splash: a 344 x 308 panel in the middle of the main window at the start. Its
# inner top-left edge is light wood and its bottom-right shadow grey; SCALE is the screen's
# pixels per program pixel ($e2e_scale, 1 unless set).
# shellcheck disable=SC2154  # e2e_screen sets e2e_screen_size
splash_shown() {
  local scale=${e2e_scale:-1} width=${e2e_screen_size%x*} height=${e2e_screen_size#*x} left top
  left=$(((width / scale - 344) / 2))
  top=$(((height / scale - 308) / 2))
  screen_is $(((left + 2) * scale)) $(((top + 2) * scale)) '#DAA86E' &&
    screen_is $(((left + 343) * scale)) $(((top + 307) * scale)) '#808080'
}
# main_usable: the main window shows its title strip (dark red) and no splash any more, so it
# takes input: it is locked until the splash goes.
main_usable() { screen_is 5 5 '#800000' && not splash_shown; }

# palette_chosen COLUMN ROW: true while that palette cell shows the white frame of the chosen
# colour, at 1024 x 768.
palette_chosen() { screen_is $((921 + 20 * $1)) $((86 + 20 * $2 + 10)) '#FFFFFF'; }

# caught_up: true once the program has handled all input sent before: a hover over the filled
# ellipse's tool button raises it (a white top edge), and moving away lowers it again. It chooses
# nothing, so a test can show with it that an earlier key or click changed nothing.
caught_up() {
  xdotool mousemove 600 55
  wait_for_pixel 600 30 '#FFFFFF' || return 1
  xdotool mousemove 500 400
  wait_for_pixel_not 600 30 '#FFFFFF'
}
