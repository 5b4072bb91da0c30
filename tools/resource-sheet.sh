#!/usr/bin/env bash
# resource-sheet.sh [BUILD_DIR] [OUT_DIR]: renders every embedded resource the way the program
# does (SVG through SDL2_image) and composes contact sheets for review: cursors and glyphs
# enlarged pixel by pixel, glyphs and pictures at their real size on a wood-coloured ground.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/resources-sheet}
out=${2:-$build/resource-sheet}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target td_resource_sheet -j"$(nproc)" >/dev/null
rm -rf "$out" && mkdir -p "$out/png"
"$build/resources/td_resource_sheet" "$out/png"
cd "$out/png"
sheet() {  # sheet NAME SCALE GROUND FILES...
  local name=$1 scale=$2 ground=$3; shift 3
  [ $# -gt 0 ] || return 0
  montage "$@" -filter point -resize "$scale" -background "$ground" -fill black -pointsize 10 \
    -label '%t' -geometry +6+6 -tile 8x "$out/$name.png"
}
# starting: the rendered files whose names begin with one of the given words, in name order.
starting() { find . -maxdepth 1 -type f -regextype egrep -regex "\./($1).*" -printf '%f\n' | sort; }
mapfile -t cursors < <(starting 'PEN|SPRUZ|FILLER|GUM|LINE|RECT|CIRC')
mapfile -t pictures < <(starting 'SPLASH|PATTERN|WOOD')
sheet cursors 400% '#7a8a9a' "${cursors[@]}"
sheet glyphs-large 200% '#c8a070' GLYPH_*.png
sheet glyphs 100% '#c8a070' GLYPH_*.png MENU_*.png
sheet pictures 100% '#c8a070' "${pictures[@]}"

# The splash window as it is laid out: the drawing at (16, 80) on the wood tile.
if [ -f WOOD.png ] && [ -f SPLASH.png ]; then
  convert -size 344x308 tile:WOOD.png SPLASH.png -geometry +16+80 -composite "$out/splash-window.png"
fi
# The main window's tool bar and width column as laid out, glyphs centred in 50-pixel buttons
# on the wood, to judge them at their real size.
if [ -f WOOD.png ]; then
  bar=(convert -size 700x58 tile:WOOD.png)
  x=4
  for g in CLEAR CLIPS BMPS GUM PEN SPRUZ FILL LINE RECT RECTFILL CIRC CIRCFILL UNDO; do
    bar+=("GLYPH_$g.png" -geometry "+$((x + 5))+9" -composite)
    x=$((x + 52))
  done
  "${bar[@]}" "$out/toolbar.png"
  column=(convert -size 58x510 tile:WOOD.png)
  y=4
  for w in 2:24 5:28 10:32 15:36 20:40 25:44 40:48 60:52 RAINBOW:50 MULTIPEN:50 BEZIER:50; do
    name=${w%%:*} h=${w##*:}
    case $name in [0-9]*) file=GLYPH_WIDTH$name.png gh=$((h - 6)) gw=44 ;; *) file=GLYPH_$name.png gh=40 gw=40 ;; esac
    column+=("$file" -geometry "+$((4 + (50 - gw) / 2))+$((y + (h - gh) / 2))" -composite)
    y=$((y + h + 4))
  done
  "${column[@]}" "$out/width-column.png"
fi
echo "$out"
