#!/usr/bin/env bash
# The program under the tiling window manager i3, with its bar at the bottom and bindings for
# Super, Alt+Tab and Alt+F4 that leave a file when they run. The main window must be full-screen
# (not a floating window) and active: the screen shows exactly what a bare X server shows, bar
# hidden. The first drag draws. With the child lock the desktop's keys change nothing on the
# screen and run no binding; with --no-lock they run theirs. No session bus runs here: after
# Shift+Esc no process the program started (a bus launched for it) is left. Argument: the
# program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
here=$(dirname "$0")
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"
# shellcheck source=desktop_lib.sh
source "$here/desktop_lib.sh"

# A session without a bus: none named, none in the runtime folder.
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$e2e_work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

bare_reference "$program"

e2e_screen i3
e2e_start "$(e2e_folder "$program")"
expect_full_screen_and_active
expect_screen_as_bare
expect_first_drag_draws
expect_keys_held
ran=$(ls "$e2e_work/keys")
[ -z "$ran" ] || fail "with the lock i3 ran its bindings: $ran"
quit_leaving_nothing

# Without the lock i3 has its keys.
e2e_start "$(e2e_folder "$program")" --no-lock
expect_full_screen_and_active
xdotool key alt+Tab
for _ in $(seq 100); do [ -e "$e2e_work/keys/alt-tab" ] && break; sleep 0.1; done
[ -e "$e2e_work/keys/alt-tab" ] || fail "without the lock Alt+Tab did not reach i3"
quit_leaving_nothing
e2e_end_screen
echo "i3 desktop test passed"
