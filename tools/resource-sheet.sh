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
sheet cursors 400% '#7a8a9a' $(ls | grep -E '^(PEN|SPRUZ|FILLER|GUM|LINE|RECT|CIRC)')
sheet glyphs-large 200% '#c8a070' GLYPH_*.png
sheet glyphs 100% '#c8a070' GLYPH_*.png MENU_*.png
sheet pictures 100% '#c8a070' $(ls | grep -E '^(SPLASH|PATTERN|WOOD)' || true)

# The splash window as it is laid out: the drawing at (16, 80) on the wood tile.
if [ -f WOOD.png ] && [ -f SPLASH.png ]; then
  convert -size 344x308 tile:WOOD.png SPLASH.png -geometry +16+80 -composite "$out/splash-window.png"
fi
echo "$out"
