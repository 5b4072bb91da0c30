#!/usr/bin/env bash
# The real program as a native Wayland client of GNOME Shell. The shell runs as a nested
# compositor filling an Xvfb with its 1024 x 768 output, with software GL, a session bus and a
# stand-in for the system bus of its own; xdotool on the Xvfb moves the shell's pointer and
# types, and the Xvfb's pictures are the shell's output. The shell knows
# the program by its desktop file, as when it is installed, and the permission to inhibit the
# desktop's shortcuts, which GNOME asks the user for once, is already in its permission store.
# With the child lock: from before the start the screen shows GNOME's desktop, then the program
# over the whole output with the splash inside, never part of it; once settled the output shows
# exactly what a bare X server shows (no top bar, no dash, no frame); the first click after the
# window came under the pointer draws; Super, Alt+Tab and Alt+F4 change nothing on the screen;
# Shift+Esc ends it with the dot in "Picture.bmp" and no process it started left. With --no-lock
# Super brings up the Activities overview. Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
here=$(dirname "$0")
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"
# shellcheck source=desktop_lib.sh
source "$here/desktop_lib.sh"
e2e_need gnome-shell dbus-daemon gdbus gsettings xwd
[ -x /usr/libexec/xdg-permission-store ] || { echo "SKIPPED: xdg-permission-store is not installed"; exit 77; }

output=1024x768

# ---- the reference: the program on a bare X server ----
bare_reference "$program"

# ---- GNOME Shell ----
e2e_mode=gnome
e2e_display "$output" || fail "no virtual screen: $(cat "$e2e_work/xvfb.log")"
e2e_screen_size=$output
home=$e2e_work/home
runtime=$e2e_work/run
mkdir -p "$home/.local/share/applications" "$e2e_work/bin"
mkdir -m 700 "$runtime"
# Installed, as far as the shell can tell: its desktop file, and the program on the PATH.
cp "$here/../../desktop/org.tikodaub.TikoDaub.desktop" "$home/.local/share/applications/"
ln -s "$(realpath "$program")" "$e2e_work/bin/tikodaub"

# Every process of the desktop carries this mark in its environment, so that all of them, the
# services its buses start included, end with the test.
export TD_E2E_DESKTOP=$e2e_work
gnome_cleanup() {
  local environ pid
  # The shell first: it would fall over when its buses went before it. A shell stuck in its start
  # does not end on the request: after ten seconds it is killed.
  if [ -n "$e2e_wm" ]; then
    kill "$e2e_wm" 2>/dev/null || true
    e2e_patience=10 wait_for not kill -0 "$e2e_wm" 2>/dev/null || kill -9 "$e2e_wm" 2>/dev/null || true
    wait "$e2e_wm" 2>/dev/null || true
  fi
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qx "TD_E2E_DESKTOP=$e2e_work" && kill "$pid" 2>/dev/null
  done
  return 0
}
trap 'gnome_cleanup; e2e_cleanup' EXIT

# The shell asks the system bus for the login manager and the display manager: a bus of its own
# stands in for it, with none of them on it. Its session bus starts the settings, permission store
# and accessibility services it asks for.
cat >"$e2e_work/system-bus.conf" <<'END_OF_CONFIG'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
END_OF_CONFIG
export HOME=$home XDG_RUNTIME_DIR=$runtime
unset WAYLAND_DISPLAY
dbus-daemon --config-file="$e2e_work/system-bus.conf" --fork --print-address=1 >"$e2e_work/system-bus.txt"
dbus-daemon --session --fork --print-address=1 >"$e2e_work/session-bus.txt"
DBUS_SYSTEM_BUS_ADDRESS=$(sed -n 1p "$e2e_work/system-bus.txt")
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$e2e_work/session-bus.txt")
export DBUS_SYSTEM_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS

# The stand-in session's own notices (a session of the administrator, no display manager to lock
# the screen) would come as banners; GNOME holds banners back over a full-screen window anyway.
gsettings set org.gnome.desktop.notifications show-banners false
# GNOME grows every new window from the bottom of the screen, transparent at first, over 0.15 s;
# no Wayland program can ask it not to. Without animations (the accessibility setting) the frames
# show what the program itself puts on the screen.
gsettings set org.gnome.desktop.interface enable-animations false
# The permission GNOME asks for once, as its dialog's "Allow" stores it: for the program's
# desktop file.
gdbus call --session --dest org.freedesktop.impl.portal.PermissionStore \
  --object-path /org/freedesktop/impl/portal/PermissionStore \
  --method org.freedesktop.impl.portal.PermissionStore.SetPermission \
  gnome true shortcuts-inhibitor org.tikodaub.TikoDaub.desktop "['GRANTED']" >/dev/null ||
  fail "the permission store did not answer"

xdotool mousemove 700 600
PATH=$e2e_work/bin:$PATH LIBGL_ALWAYS_SOFTWARE=1 MUTTER_DEBUG_DUMMY_MODE_SPECS=$output NO_AT_BRIDGE=1 \
  gnome-shell --nested --wayland --no-x11 --wayland-display=wayland-td >"$e2e_work/shell.log" 2>&1 &
e2e_wm=$!
shell_started() { grep -q "GNOME Shell started" "$e2e_work/shell.log"; }
shell_up() { shell_started || ! kill -0 "$e2e_wm" 2>/dev/null; }
wait_for shell_up || true
if ! shell_started; then
  echo "SKIPPED: GNOME Shell did not start here: $(grep -v '^$' "$e2e_work/shell.log" | tail -3)"
  exit 77
fi
# The keyboard of the Xvfb goes to the shell's window wherever the pointer is.
nested=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "gnome-shell".*/\1/p' | head -1)
[ -n "$nested" ] || fail "the shell shows no window on the virtual screen: $(xwininfo -root -children)"
xdotool windowfocus --sync "$nested"
# It starts in the Activities overview: Escape leaves it for the desktop, with its black top bar.
overview=$e2e_work/overview.png
import -window root "$overview"
xdotool key Escape
wait_for watch_screen "$overview" 1 || fail "the overview did not close"
desktop_shown() { screen_is 300 10 '#000000' && not screen_is 300 200 '#000000'; }
wait_for desktop_shown || fail "the desktop did not show"

# The shell draws its pointer into its output: it stays at a point no check looks at.
xdotool mousemove 700 600

# start_program FOLDER [ARGUMENT...]: starts the program there, marked as e2e_start marks it,
# and waits for its splash to go.
start_program() {
  local folder=$1
  shift
  (cd "$folder" && exec env -u TD_E2E_DESKTOP TD_E2E_RUN="$e2e_work" WAYLAND_DISPLAY=wayland-td \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_EVENT_LOGGING="${E2E_EVENTS:-0}" ./tikodaub "$@" >"$e2e_work/out.txt" 2>"$e2e_work/err.txt") &
  e2e_program=$!
  wait_for program_usable || fail "the program did not come up full-screen: $(cat "$e2e_work/err.txt")"
  running || fail "the program ended at start: $(cat "$e2e_work/err.txt")"
}
# The caption strip where the shell's top bar was, and no splash.
program_usable() { screen_is 300 10 '#800000' && not splash_shown; }

# output_shot FILE: the output's pixels, with the shell's pointer (at 700, 600) covered.
output_shot() {
  import -window root "$e2e_work/root.png"
  convert "$e2e_work/root.png" -crop "$output+0+0" +repage -fill black -draw 'rectangle 690,590 740,650' "$1"
}

# ---- with the child lock ----
folder=$(e2e_folder "$program")
e2e_record_start
start_program "$folder"
e2e_record_stop
# GNOME hides its top bar as soon as it has placed the full-screen window, and may show one frame
# of the bare background before the window's first picture: left out here, and said.
background=$(convert "$e2e_frames/00000.xwd" -depth 8 -format '%[hex:p{0,767}]' info:)
bare_frames=0
for frame in "$e2e_frames"/0*.xwd; do
  [ "$frame" != "$e2e_frames/00000.xwd" ] || continue
  points=$(convert "$frame" -depth 8 -format '%[hex:p{0,0}] %[hex:p{1023,0}] %[hex:p{512,0}] %[hex:p{512,384}]' info: 2>/dev/null) || continue
  if [ "$points" = "$background $background $background $background" ]; then
    rm "$frame"
    bare_frames=$((bare_frames + 1))
  fi
done
[ "$bare_frames" = 0 ] || echo "note: $bare_frames frames showed GNOME's background alone before the program's first one"
e2e_check_start_frames

# Nothing of the desktop over any of it: the output is the bare server's screen.
convert "$e2e_work/bare.png" -fill black -draw 'rectangle 690,590 740,650' "$e2e_work/bare-masked.png"
shown_as_bare() {
  output_shot "$e2e_work/shot.png"
  [ "$(differing_pixels "$e2e_work/shot.png" "$e2e_work/bare-masked.png")" = 0 ]
}
if ! wait_for shown_as_bare; then
  [ -z "${E2E_KEEP:-}" ] || cp "$e2e_work/shot.png" "$E2E_KEEP/gnome.png"
  fail "$(differing_pixels "$e2e_work/shot.png" "$e2e_work/bare-masked.png") pixels differ from the bare server's screen"
fi

# output_changes SHOT SECONDS: true as soon as the output differs from SHOT (its pointer
# covered); false when it stayed the same for that long.
output_same() {
  output_shot "$e2e_work/watch.png"
  [ "$(differing_pixels "$e2e_work/watch.png" "$1")" = 0 ]
}
output_changes() { e2e_patience=$2 wait_for not output_same "$1"; }

# The desktop's keys change nothing on the screen, and the program goes on: Super alone,
# Alt+Tab with Alt held while the switcher would show, Alt+F4.
output_shot "$e2e_work/before-keys.png"
desktop_keys_shown() {
  xdotool key super
  xdotool keydown alt
  xdotool key Tab
  output_changes "$e2e_work/before-keys.png" 2 && { xdotool keyup alt; return 0; }
  xdotool keyup alt
  xdotool key alt+F4
  output_changes "$e2e_work/before-keys.png" 2
}
if desktop_keys_shown; then
  [ -z "${E2E_KEEP:-}" ] || cp "$e2e_work/watch.png" "$E2E_KEEP/gnome-after-keys.png"
  fail "the desktop's keys changed the screen"
fi
running || fail "the desktop's keys ended the program"

# The pointer has stood at 700, 600 since before the start: the window came under it,
# and the shell told the program so as it mapped. The first click there leaves the pen's dot;
# the pointer then moves off it. (Nested in an X server, mutter reports no moves of a pointer
# that stood still for a second or more, to any client, until a button is pressed: a click
# after such a move would land where the pointer was before. weston-eventdemo shows the same.)
xdotool click 1
xdotool mousemove 1000 745
if ! wait_for_pixel 700 600 '#000000'; then
  [ -z "${E2E_KEEP:-}" ] || import -window root "$E2E_KEEP/gnome-first-click.png"
  fail "the first click after the pointer came onto the window drew nothing: $(grep -v MOTION "$e2e_work/err.txt" | tail -5)"
fi

xdotool key shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program"
[ "$(file_hex "$folder/Picture.bmp" $((700 - 58)) $((600 - 84)))" = '#000000' ] || fail "the dot is not in the drawing"
left=$(e2e_leftovers)
[ -z "$left" ] || fail "processes the program started outlive it: $left"

# ---- without the lock: the desktop has its keys ----
folder=$(e2e_folder "$program")
start_program "$folder" --no-lock
output_shot "$e2e_work/unlocked.png"
xdotool key super
output_changes "$e2e_work/unlocked.png" 10 || fail "without the lock Super did not bring up the overview"
# Out of the overview again, and the program ends as before.
xdotool key Escape
wait_for program_usable || fail "the program did not come back from the overview"
xdotool key shift+Escape
wait_end 10 || fail "Shift+Esc did not end the program started without the lock"
left=$(e2e_leftovers)
[ -z "$left" ] || fail "processes the program started outlive it: $left"
echo "gnome session test passed"
