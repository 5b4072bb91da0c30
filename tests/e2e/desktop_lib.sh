# shellcheck shell=bash disable=SC2154  # e2e_work, main_window, e2e_screen_size: startup_lib.sh's
# Shared steps of the desktop end-to-end tests (sourced after startup_lib.sh, not run by itself):
# the program's screen on a bare X server as the reference, and the checks every desktop must
# pass against it: the main window full-screen in the window manager's sense and the active one,
# the screen exactly as on the bare server (no panel, bar or frame over any of it), the first drag
# drawn, the desktop's keys held by the child lock, and no process of the program's left after
# Shift+Esc. Needs what startup_lib.sh needs, and compare from ImageMagick.

e2e_need compare xwininfo

# differing_pixels A B: how many pixels of two pictures of the same size differ.
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# settled_shot FILE: waits until the splash has gone (its corners show the drawing's white) and
# the screen holds still from one look to the next, with the pointer over the drawing, then keeps
# the screen in FILE.
settled_shot() {
  local previous=$e2e_work/previous.png
  rm -f "$previous"
  for _ in $(seq 150); do
    xdotool mousemove 500 400
    if [ "$(screen_hex 343 233)" = '#FFFFFF' ] && [ "$(screen_hex 680 535)" = '#FFFFFF' ]; then
      import -window root "$1"
      [ -f "$previous" ] && [ "$(differing_pixels "$1" "$previous")" = 0 ] && return 0
      cp "$1" "$previous"
    fi
    sleep 0.1
  done
  fail "the screen did not settle after the splash"
}

# bare_reference PROGRAM: the program's settled screen on a bare X server, in $e2e_work/bare.png.
bare_reference() {
  e2e_screen plain
  e2e_start "$(e2e_folder "$1")"
  settled_shot "$e2e_work/bare.png"
  quit_leaving_nothing
  e2e_end_screen
}

# expect_full_screen_and_active: the main window is in the full-screen state, covers the screen
# from its corner and is the window manager's active window (waited for: managers act after the
# window maps).
expect_full_screen_and_active() {
  local state active="" info
  state=$(xprop -id "$main_window" _NET_WM_STATE)
  grep -q _NET_WM_STATE_FULLSCREEN <<<"$state" || fail "the main window is not full-screen: $state"
  info=$(xwininfo -id "$main_window")
  for want in "Absolute upper-left X:  0" "Absolute upper-left Y:  0" "Width: ${e2e_screen_size%x*}" \
    "Height: ${e2e_screen_size#*x}"; do
    grep -q "$want\$" <<<"$info" || fail "the main window is not at $want: $info"
  done
  for _ in $(seq 100); do
    active=$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -1)
    [ -n "$active" ] && [ $((active)) = "$main_window" ] && return 0
    sleep 0.1
  done
  fail "the main window is not the active window (the active one is ${active:-none})"
}

# expect_screen_as_bare: the screen comes to show exactly what the bare server showed. With
# E2E_KEEP naming a folder, the last look at the screen is kept there as MODE.png.
expect_screen_as_bare() {
  local diff=""
  for _ in $(seq 100); do
    xdotool mousemove 500 400
    import -window root "$e2e_work/shot.png"
    diff=$(differing_pixels "$e2e_work/shot.png" "$e2e_work/bare.png")
    [ "$diff" = 0 ] && break
    sleep 0.1
  done
  if [ -n "${E2E_KEEP:-}" ]; then cp "$e2e_work/shot.png" "$E2E_KEEP/$e2e_mode.png"; fi
  [ "$diff" = 0 ] || fail "$diff pixels differ from the bare server's screen: something of the desktop shows"
}

# expect_first_drag_draws: the first press in the drawing area starts a stroke that shows.
expect_first_drag_draws() {
  drag 100 100 200 100 300 100
  local x y
  read -r x y < <(area 200 100)
  [ "$(screen_hex "$x" "$y")" != '#FFFFFF' ] || fail "the first drag drew nothing"
}

# watch_screen SHOT SECONDS: true as soon as the screen differs from SHOT; false when it stayed
# the same for that long.
watch_screen() {
  local end=$((SECONDS + $2))
  while [ "$SECONDS" -le "$end" ]; do
    import -window root "$e2e_work/watch.png"
    [ "$(differing_pixels "$e2e_work/watch.png" "$1")" = 0 ] || return 0
    sleep 0.1
  done
  return 1
}

# The desktop's shortcuts: Super alone, Alt+Tab (Alt held while the switcher would show), Alt+F4.
press_desktop_keys() {
  xdotool key super
  xdotool keydown alt
  xdotool key Tab
  watch_screen "$1" 2 && { xdotool keyup alt; return 0; }
  xdotool keyup alt
  xdotool key alt+F4
  watch_screen "$1" 2
}

# expect_keys_held: with the child lock the desktop's keys change nothing on the screen, the
# program runs on and stays the active, full-screen window.
expect_keys_held() {
  import -window root "$e2e_work/before-keys.png"
  if press_desktop_keys "$e2e_work/before-keys.png"; then
    if [ -n "${E2E_KEEP:-}" ]; then cp "$e2e_work/watch.png" "$E2E_KEEP/$e2e_mode-after-keys.png"; fi
    fail "the desktop's keys changed the screen"
  fi
  running || fail "the desktop's keys ended the program"
  expect_full_screen_and_active
}

# quit_leaving_nothing: Shift+Esc ends the program, and no process it started is left.
quit_leaving_nothing() {
  press shift+Escape
  wait_end 10 || fail "Shift+Esc did not end the program"
  local left
  left=$(e2e_leftovers)
  [ -z "$left" ] || fail "processes the program started outlive it: $left"
}
