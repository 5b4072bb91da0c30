#!/usr/bin/env bash
# The clip-art and background chooser of the real program under Xvfb at 1024 x 768, driven with
# xdotool. First run: open clip art, close it with a right press (nothing changes), open it again,
# page forward, choose the first picture of the second page; "Picture.bmp" after Shift+Esc (typed
# straight after the choice, nothing focusing the main window again) holds
# exactly that picture, fitted to the drawing area and centred. Second run: open backgrounds,
# choose the colouring page, fill its box in red, undo twice; the drawing holds the filled box.
# Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
# shellcheck source=startup_lib.sh
source "$(dirname "$0")/startup_lib.sh"

folder=$(e2e_folder "$program")
# 40 clips of one colour each, twice as wide as high: a full first page and 7 on the second.
mkdir "$folder/Clips"
for i in $(seq 0 39); do
  convert -size 40x20 "xc:rgb($((20 + i * 5)),$((200 - i * 3)),$((60 + i * 4)))" "BMP3:$folder/Clips/clip$i.bmp"
done
# One colouring page: a black box outline on white, 400 x 300.
mkdir -p "$folder/Bmps/Page1"
convert -size 400x300 xc:white -fill none -stroke black -strokewidth 10 -draw "rectangle 100,75 300,225" \
  -type TrueColor "BMP3:$folder/Bmps/Page1/box.bmp"

# Screen places at 1024 x 768: the drawing area starts at (58, 84); the chooser (720 x 520) is
# centred, its grid at (162, 134) with cells of 100.
cell() { echo $((162 + (($1 + 1) % 7) * 100 + 48)) $((134 + (($1 + 1) / 7) * 100 + 48)); }
# shows_clip N: cell N shows one of the clips (a clip's colour at its middle).
clip_colours=" $(for i in $(seq 0 39); do printf '#%02X%02X%02X ' $((20 + i * 5)) $((200 - i * 3)) $((60 + i * 4)); done)"
shows_clip() {
  local x y
  read -r x y < <(cell "$1")
  case "$clip_colours" in *" $(screen_hex "$x" "$y") "*) return 0 ;; esac
  return 1
}
quit() {
  press shift+Escape
  wait_end 10 || fail "Shift+Esc did not end the program"
}

e2e_screen bare
e2e_start "$folder"
tool 56                                   # clip art
wait_for chooser_shown || fail "the clip-art button did not open the chooser"
read -r x y < <(cell 10)
click_at "$x" "$y" 3                      # a right press closes without a choice
wait_for not chooser_shown || fail "a right press did not close the chooser"
tool 56
wait_for chooser_shown || fail "the clip-art button did not open the chooser again"
wait_for shows_clip 7 || fail "the first page shows no picture in cell 7"
click_at 812 586                          # next page: 7 clips, cell 7 empty
wait_for not shows_clip 7 || fail "the next page did not show"
wait_for shows_clip 0 || fail "the second page shows no picture in its first cell"
read -r x y < <(cell 0)
chosen=$(screen_hex "$x" "$y")
click_at "$x" "$y"
wait_for not chooser_shown || fail "choosing did not close the chooser"
# Straight after the choice, with nothing focusing the main window again (there is no window
# manager to do it): the keyboard is back with the program.
xdotool key shift+Escape
wait_end 10 || fail "Shift+Esc right after a choice did not reach the program"
picture="$folder/Picture.bmp"
[ "$(bmp_size "$picture")" = 861x674 ] || fail "the drawing is $(bmp_size "$picture"), not the drawing area's size"
# Fitted and centred: the full width, 430 rows from row 122.
for probe in "0 122 $chosen" "860 551 $chosen" "430 337 $chosen" "0 121 #FFFFFF" "430 552 #FFFFFF"; do
  read -r px py want <<<"$probe"
  got=$(file_hex "$picture" "$px" "$py")
  [ "$got" = "$want" ] || fail "drawing at $px,$py is $got, not $want"
done

e2e_start "$folder"
tool 108                                  # backgrounds
wait_for chooser_shown || fail "the backgrounds button did not open the chooser"
read -r x y < <(cell 0)
wait_for_pixel "$x" "$y" "#FFFFFF" || fail "the colouring page does not show in the first cell"
click_at "$x" "$y"
wait_for not chooser_shown || fail "choosing the colouring page did not close the chooser"
click_at $((921 + 10)) $((86 + 80 + 10))  # red on the palette
tool 316                                  # fill
read -r fx fy < <(area 430 337)
click_at "$fx" "$fy"
wait_for_pixel "$fx" "$fy" "#FF0000" || fail "the fill is not shown"
click_at $((868 + 25)) 54                 # undo: the page as chosen
wait_for_pixel "$fx" "$fy" "#FFFFFF" || fail "undo did not take the fill away"
click_at $((868 + 25)) 54                 # undo again: the fill is back
wait_for_pixel "$fx" "$fy" "#FF0000" || fail "undoing the undo did not bring the fill back"
quit
# 4:3 in 861 x 674: 861 x 646 from row 14, scaled by 2.1525; the box outline at x = 100 .. 110.
for probe in "430 337 #FF0000" "215 337 #000000" "100 337 #FFFFFF" "430 100 #FFFFFF"; do
  read -r px py want <<<"$probe"
  got=$(file_hex "$picture" "$px" "$py")
  [ "$got" = "$want" ] || fail "drawing at $px,$py is $got, not $want"
done
echo "chooser: ok"
