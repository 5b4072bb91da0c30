#!/usr/bin/env bash
# The installed form: "cmake --install" into a fresh prefix lays out bin/, the menu entry, the
# AppStream file, the icon, the manual page and the sample pictures (in share/tikodaub/samples),
# which pass the desktop's validators. The
# installed program, started with an empty home, makes the user's data folder (an empty "Images",
# the samples copied in), keeps a stroke drawn in it over Shift+Esc and a start through the menu
# entry's Exec line; with a home it cannot write it still starts, paints and says nothing, and
# writes nothing among the installed files. Argument: the program, in its build folder.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
build=$(cd "$(dirname "$program")" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"
e2e_mode=install
# A machine without a sound card makes the audio libraries talk on standard error; what the
# program itself says is what counts here, so it gets a sound output that always opens.
export SDL_AUDIODRIVER=dummy

prefix=$e2e_work/prefix
cmake --install "$build" --prefix "$prefix" >"$e2e_work/install.log" 2>&1 || fail "cmake --install: $(cat "$e2e_work/install.log")"

# The layout a desktop looks for.
entry=$prefix/share/applications/org.tikodaub.TikoDaub.desktop
for file in bin/tikodaub share/applications/org.tikodaub.TikoDaub.desktop \
  share/metainfo/org.tikodaub.TikoDaub.metainfo.xml share/icons/hicolor/scalable/apps/tikodaub.svg \
  share/man/man6/tikodaub.6.gz; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for size in 16 22 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/tikodaub.png
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || fail "icon ${size}x${size} missing or of the wrong size"
done
grep -qx 'Categories=Education;Art;' "$entry" || fail "menu entry categories"
grep -qx 'Icon=tikodaub' "$entry" || fail "menu entry icon"
desktop-file-validate "$entry" >"$e2e_work/validate.txt" 2>&1 || fail "desktop-file-validate: $(cat "$e2e_work/validate.txt")"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tikodaub.TikoDaub.metainfo.xml" >"$e2e_work/validate.txt" 2>&1 ||
  fail "appstreamcli validate: $(cat "$e2e_work/validate.txt")"
# Whatever samples the source tree holds are installed, no fewer and no more.
for folder in Clips Bmps; do
  diff -r "$source/samples/$folder" "$prefix/share/tikodaub/samples/$folder" >/dev/null || fail "the installed $folder differ from the source tree's"
done
installed=$(ls -A "$prefix/share/tikodaub")

# The stroke: a black line across the drawing area at screen row 300 (the drawing area starts at
# (58, 84), the pen is black and 6 wide at start).
stroke_y=300
draw_stroke() {
  xdotool mousemove 200 $stroke_y; sleep 0.1
  xdotool mousedown 1; sleep 0.1
  for x in 250 300 350 400 450 500; do xdotool mousemove $x $stroke_y; sleep 0.05; done
  xdotool mouseup 1
}
quit() {
  press shift+Escape
  wait_end 10 || fail "Shift+Esc did not end the program"
}

# First start with an empty home: the data folder is made and seeded.
home=$e2e_work/home
mkdir "$home"
export HOME=$home
unset XDG_DATA_HOME
data=$home/.local/share/tikodaub
e2e_screen bare
e2e_start "$prefix/bin"
[ -d "$data/Images" ] || fail "no Images in the data folder"
[ -z "$(ls -A "$data/Images")" ] || fail "Images is not empty at first start"
diff -r "$prefix/share/tikodaub/samples/Clips" "$data/Clips" >/dev/null || fail "Clips not seeded"
diff -r "$prefix/share/tikodaub/samples/Bmps" "$data/Bmps" >/dev/null || fail "Bmps not seeded"
draw_stroke
wait_for_pixel 350 $stroke_y "#000000" || fail "the stroke is not shown"
quit
[ "$(file_hex "$data/Picture.bmp" $((350 - 58)) $((stroke_y - 84)))" = "#000000" ] || fail "the stroke was not kept"

# Second start through the menu entry's Exec line (field codes dropped), from the installed bin:
# the entry's own, not its actions'.
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/ s/^Exec=//p' "$entry" | sed 's/ %[fFuUick]//g')
[ -n "$exec_line" ] || fail "no Exec line"
(cd "$e2e_work" && PATH="$prefix/bin:$PATH" exec $exec_line >"$e2e_work/out.txt" 2>"$e2e_work/err.txt") &
e2e_program=$!
e2e_await_main "the Exec line"
# Docks tie the window to its menu entry (and icon) by its class.
xdotool search --class "^$(sed -n 's/^StartupWMClass=//p' "$entry")\$" | grep -qx "$main_window" || fail "the window's class is not the entry's"
wait_for_pixel 350 $stroke_y "#000000" || fail "the drawing did not come back"
[ "$(screen_hex 350 $((stroke_y + 40)))" = "#FFFFFF" ] || fail "more came back than was drawn"
quit

# A home that cannot be written: it starts, paints and says nothing; nothing lands beside the
# installed samples.
export HOME=$e2e_work/not-a-folder/home
echo "a file" >"$e2e_work/not-a-folder"
export TMPDIR=$e2e_work/tmp  # the run's own folder goes there, and away with the test's
mkdir "$TMPDIR"
e2e_start "$prefix/bin"
draw_stroke
wait_for_pixel 350 $stroke_y "#000000" || fail "no painting with an unwritable home"
quit
if [ -s "$e2e_work/out.txt" ] || [ -s "$e2e_work/err.txt" ]; then
  fail "the program said something: $(cat "$e2e_work/out.txt" "$e2e_work/err.txt")"
fi
[ "$(ls -A "$prefix/share/tikodaub")" = "$installed" ] || fail "the program wrote among the installed files"
for folder in Clips Bmps; do
  diff -r "$source/samples/$folder" "$prefix/share/tikodaub/samples/$folder" >/dev/null || fail "the program changed the installed $folder"
done

# Installed for one user into ~/.local, whose share/tikodaub is that user's own picture folder:
# the install makes it the user's alone (0700), and installing again after the child deleted one
# clip and painted over another brings back neither, nor does the next start.
export HOME=$e2e_work/user
mkdir "$HOME"
user_prefix=$HOME/.local
data=$user_prefix/share/tikodaub
cmake --install "$build" --prefix "$user_prefix" >"$e2e_work/install.log" 2>&1 || fail "cmake --install: $(cat "$e2e_work/install.log")"
[ "$(stat -c %a "$data")" = 700 ] || fail "the per-user install made $data $(stat -c %a "$data"), not 700"
e2e_start "$user_prefix/bin"
quit
diff -r "$data/samples/Clips" "$data/Clips" >/dev/null || fail "Clips not seeded from the per-user install"
rm "$data/Clips/apple.png"
convert -size 8x8 xc:red "$data/Clips/ball.png"
changed=$(md5sum <"$data/Clips/ball.png")
cmake --install "$build" --prefix "$user_prefix" >"$e2e_work/install.log" 2>&1 || fail "cmake --install again: $(cat "$e2e_work/install.log")"
e2e_start "$user_prefix/bin"
quit
[ ! -e "$data/Clips/apple.png" ] || fail "installing again brought back a clip the child deleted"
[ "$(md5sum <"$data/Clips/ball.png")" = "$changed" ] || fail "installing again overwrote a clip the child changed"
[ "$(stat -c %a "$data")" = 700 ] || fail "installing again opened up $data"
echo "ok (installed)"
