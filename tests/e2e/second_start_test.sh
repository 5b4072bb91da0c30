#!/usr/bin/env bash
# A second start on a folder whose program runs brings the running program's window to the
# front, under a window manager, and ends without a window of its own. Argument: the program.
set -euo pipefail
program=${1:?program}
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"

e2e_screen wm
folder=$(e2e_folder "$program")
e2e_start "$folder"
# Another program's window comes in front and takes the keyboard.
xlogo -geometry 300x300+100+100 >/dev/null 2>&1 &
other=$!
trap 'kill $other 2>/dev/null || true; e2e_cleanup' EXIT
wait_for_window '^xlogo$' || true
other_window=$(xdotool search --name '^xlogo$' | head -1)
[ -n "$other_window" ] || fail "no other window"
xdotool windowactivate --sync "$other_window" 2>/dev/null || true
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
wait_for active_is "$other_window" || fail "the other window did not come to the front"

timeout 10 "$folder/tikodaub" >/dev/null 2>&1 || fail "the second start failed"
wait_for active_is "$main_window" || fail "the running program did not come to the front"
echo "ok"
