#!/usr/bin/env bash
# The program on an Xfce desktop: xfwm4 with xfce4-panel's default panels (one across the top,
# a dock of launchers at the bottom) on a session bus of their own. The main window must be
# full-screen and active with the panels below it: the screen shows exactly what a bare X server
# shows. The first drag draws. With the child lock Super, Alt+Tab and Alt+F4 change nothing on
# the screen; started as the menu entry's action for grown-ups says (--no-lock), Alt+Tab brings
# up xfwm4's window switcher. After Shift+Esc no
# process the program started is left. Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
here=$(dirname "$0")
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"
# shellcheck source=desktop_lib.sh
source "$here/desktop_lib.sh"

bare_reference "$program"

e2e_screen xfce
e2e_start "$(e2e_folder "$program")"
expect_full_screen_and_active
expect_screen_as_bare
expect_first_drag_draws
expect_keys_held
quit_leaving_nothing

# Without the lock the desktop has its keys: Alt+Tab shows the switcher over the program.
entry=$here/../../desktop/org.tikodaub.TikoDaub.desktop
unlocked=$(sed -n '/^\[Desktop Action NoLock\]/,/^\[/ s/^Exec=tikodaub //p' "$entry")
[ "$unlocked" = --no-lock ] || fail "the menu entry's action for grown-ups starts 'tikodaub $unlocked'"
e2e_start "$(e2e_folder "$program")" "$unlocked"
expect_full_screen_and_active
settled_shot "$e2e_work/unlocked.png"
xdotool keydown alt
xdotool key Tab
watch_screen "$e2e_work/unlocked.png" 10 || { xdotool keyup alt; fail "without the lock Alt+Tab showed no switcher"; }
xdotool keyup alt
quit_leaving_nothing
e2e_end_screen
echo "xfce desktop test passed"
