#!/usr/bin/env bash
# chooser-screenshots.sh PROGRAM OUTFOLDER: the README's two chooser pictures (chooser.png,
# chooser-backgrounds.png) taken from the real program with the shipped samples, on a virtual
# 1024 x 768 screen: the clip-art chooser open, closed with a right press, then the backgrounds.
# Needs: xvfb, xdotool, x11-apps (xwd), imagemagick.
set -euo pipefail
program=$1 out=$2
folder=$(mktemp -d)
bash "$(dirname "$0")/../scripts/layout-dist.sh" "$program" "$folder"
for n in $(seq 140 170); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
trap 'kill ${ppid:+"$ppid"} "$xpid" 2>/dev/null || true; rm -rf "$folder"' EXIT
ppid=
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
export DISPLAY=":$n"
"$folder/tikodaub" & ppid=$!
sleep 6   # splash gone, main window unlocked
click() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }
click 80 55; sleep 2
xdotool mousemove 600 700; sleep 0.5
xwd -root -silent | convert xwd:- "$out/chooser.png"
xdotool mousemove 400 400; sleep 0.3; xdotool mousedown 3; sleep 0.1; xdotool mouseup 3; sleep 1   # right press closes
click 132 55; sleep 2
xdotool mousemove 600 700; sleep 0.5
xwd -root -silent | convert xwd:- "$out/chooser-backgrounds.png"
xdotool mousemove 400 400; sleep 0.3; xdotool mousedown 3; sleep 0.1; xdotool mouseup 3; sleep 0.5
xdotool key shift+Escape; sleep 1
