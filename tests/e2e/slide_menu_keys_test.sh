#!/usr/bin/env bash
# The slide menu demonstration under Xvfb with a window manager, driven by its system-wide Alt hot
# keys with xdotool while another program's window has the keyboard focus: Alt+Right shows the
# chain with row 0 of the first menu selected, Alt+Down/Up/Right move, Alt+Enter prints the chosen
# row and hides the chain; again with Num Lock on; and with Alt+Up held by another client before
# the demonstration starts, that key is absent and the others still work.
# Argument: the program; the demonstration and the helpers are found beside it in the build folder.
set -euo pipefail
here=$(dirname "$0")
build=$(dirname "${1:?program}")
demo="$build/tools/menudemo/slidemenu_demo"
other="$build/tools/showcase/showcase"
helper="$build/tests/x11_keys_helper"
for p in "$demo" "$other" "$helper"; do [ -x "$p" ] || { echo "missing $p"; exit 1; }; done
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"

e2e_screen wm
holder="" other_pid=""
trap 'kill $holder $other_pid 2>/dev/null || true; e2e_cleanup' EXIT

out="$e2e_work/demo.txt"
# start_demo: starts the demonstration and waits for its list of registered hot keys.
start_demo() {
  : >"$out"
  "$demo" >"$out" 2>"$e2e_work/demo-err.txt" &
  e2e_program=$!
  wait_for_line "$out" '^hot keys:' || fail "the demonstration did not start: $(cat "$e2e_work/demo-err.txt")"
  wait_for_window '^Slide menus$' || fail "the demonstration shows no window"
}
# stop_demo: Esc on the demonstration's window closes it.
stop_demo() {
  local w
  w=$(xdotool search --name '^Slide menus$' | head -1)
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w" || true
  xdotool key Escape
  wait_end 5 || fail "Esc did not close the demonstration"
}

# Another program's window holds the keyboard focus.
"$other" --bars >/dev/null 2>&1 &
other_pid=$!
focus_other() {
  local w
  w=$(xdotool search --name '^Slide button bars$' | head -1)
  [ -n "$w" ] || fail "no other program's window"
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
  [ "$(xdotool getwindowfocus)" = "$w" ] || fail "the other window did not get the focus"
}
wait_for_window '^Slide button bars$' || true

# keys K...: presses Alt+K for each, in turn; the demonstration takes them in that order.
keys() { for k in "$@"; do xdotool key "alt+$k"; done; }
# expect LINE: the demonstration printed LINE (as its last line of that kind).
expect() {
  wait_for grep -qxF "$1" "$out" && return 0
  fail "expected '$1'; printed: $(tr '\n' '|' <"$out")"
}
last_is() { [ "$(grep "^${1%%:*}" "$out" | tail -1)" = "$1" ]; }
expect_last() {
  wait_for last_is "$1" && return 0
  fail "expected '$1' last; printed: $(tr '\n' '|' <"$out")"
}

start_demo
expect "hot keys: End Left Right Up Down Enter"
focus_other
keys Right
expect "menus shown"
expect_last "selected Colours: Colours"
keys Down Down Up Down Down
expect_last "selected Colours: Blue"  # Red, Green, Red, Green, over the separator to Blue
keys Right Down
expect_last "selected Shapes: Circle"
keys Return
expect "chose Shapes: Circle"
expect "menus hidden"
focus_other

# Num Lock on: the keys still arrive.
xdotool key Num_Lock
numlock_on() { [ "$("$helper" numlock)" = "numlock on" ]; }
wait_for numlock_on || fail "Num Lock did not turn on"
keys Right Down
expect_last "selected Colours: Red"
keys Return
expect "chose Colours: Red"
xdotool key Num_Lock
stop_demo

# Another client holds Alt+Up before the demonstration starts.
"$helper" hold Up >"$e2e_work/holder.txt" &
holder=$!
wait_for_line "$e2e_work/holder.txt" holding || fail "the other client did not take Alt+Up"
start_demo
expect "hot keys: End Left Right Down Enter"
focus_other
keys Right Down Down Up
expect_last "selected Colours: Green"  # Alt+Up went to the other client
keys Return
expect "chose Colours: Green"
running || fail "the demonstration ended: $(cat "$e2e_work/demo-err.txt")"
echo "slide menu keys test passed"
