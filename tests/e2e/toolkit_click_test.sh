#!/usr/bin/env bash
# Starts the toolkit probe on its own Xvfb display, checks that its window was presented (red
# pixels on the screen), clicks its button with xdotool and expects the probe to report the
# click and end. Argument: the probe program (or any program in the build folder beside it).
set -euo pipefail
probe=${1:?program}
if [ "$(basename "$probe")" != toolkit_probe ]; then
  probe="$(dirname "$probe")/tests/toolkit_probe"
fi
[ -x "$probe" ] || { echo "no toolkit_probe at $probe"; exit 1; }
# Without the test tools the test is skipped (77), not passed.
for tool in Xvfb xdotool xdpyinfo import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
probe_pid=""
cleanup() {
  if [ -n "$probe_pid" ]; then kill "$probe_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 600); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$probe" >"$work/out.txt" 2>"$work/err.txt" &
probe_pid=$!
for _ in $(seq 600); do grep -q '^ready' "$work/out.txt" 2>/dev/null && break; sleep 0.1; done
read -r _ x y < <(grep '^ready' "$work/out.txt") || { echo "probe never became ready"; cat "$work/err.txt"; exit 1; }

# The window's face was presented: a pixel of the form, left of the button, is red.
pixel=$(import -window root -crop 1x1+50+40 txt:- | tail -1)
echo "$pixel" | grep -qi 'FF0000' || { echo "window not presented: $pixel"; exit 1; }

xdotool mousemove "$x" "$y"
xdotool click 1
for _ in $(seq 600); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$probe_pid" 2>/dev/null; then echo "probe did not end after the click"; exit 1; fi
wait "$probe_pid"
probe_pid=""
grep -q '^clicked' "$work/out.txt" || { echo "no click reported"; cat "$work/out.txt"; exit 1; }
echo "toolkit click test passed"
