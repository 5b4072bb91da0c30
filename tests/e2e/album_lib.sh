# shellcheck shell=bash
# Shared steps of the album end-to-end tests (sourced after startup_lib.sh): the gallery menu
# of the main window at 1024 x 768, different drawings made quickly, and the album folder read
# back. The sourcing script sets $folder (the program folder) and $album.
# shellcheck disable=SC2154  # $folder and $album come from the sourcing script

# The gallery's rows are 58 high below its face at (932, 26); its last row, when open, covers
# the palette at the probe point.
row_y() { echo $((26 + 58 * $1 + 29)); }
probe_x=978
closed_pixel=""
gallery_open() {
  closed_pixel=$(screen_hex $probe_x "$(row_y 7)")
  xdotool mousemove 978 40
  for _ in $(seq 50); do [ "$(screen_hex $probe_x "$(row_y 7)")" != "$closed_pixel" ] && break; sleep 0.1; done
  [ "$(screen_hex $probe_x "$(row_y 7)")" != "$closed_pixel" ] || fail "hovering did not open the gallery"
  # Fully open: its grey shadow shows under its last row.
  wait_for_pixel 978 491 "#808080" || fail "the gallery did not open fully"
}
gallery_leave() {
  xdotool mousemove 400 400
  for _ in $(seq 50); do [ "$(screen_hex $probe_x "$(row_y 7)")" = "$closed_pixel" ] && break; sleep 0.1; done
  [ "$(screen_hex $probe_x "$(row_y 7)")" = "$closed_pixel" ] || fail "leaving did not close the gallery"
  # Fully closed: the palette's top row shows again where the gallery slid over it.
  wait_for_pixel 978 96 "#000080" || fail "the gallery did not close fully"
}
# gallery_row N: a tap on row N of the open gallery, after a hover as short as a child's. The
# program handles input in order, so what follows waits for its own condition.
gallery_row() { xdotool mousemove 978 "$(row_y "$1")"; sleep 0.2; xdotool click 1; }

# scribble N: a drawing of its own: the whole sheet filled with palette colour (1, N), then a
# black pen stroke at a height of its own.
scribble() {
  palette 1 "$1"
  tool 316                      # fill
  click_at 300 400
  palette 0 0                   # black
  tool 212                      # pen
  drag 50 $((40 + 30 * $1)) 500 $((40 + 30 * $1))
}

# shown_drawing FILE: the drawing area as the screen shows it, saved as FILE (861 x 674 from
# (58, 84)); prints FILE.
shown_drawing() {
  import -window root -crop 861x674+58+84 +repage "$1"
  echo "$1"
}

choose_clip() {
  local pause=${e2e_click_pause:-0.2}
  e2e_click_pause=0.6
  tool 56                       # clip art
  chooser_shown || fail "the clip-art button did not open the chooser"
  click_at $((162 + 100 + 48)) $((134 + 48))   # cell 0
  chooser_shown && fail "choosing did not close the chooser"
  e2e_click_pause=$pause
}

album_count() { find "$album" -maxdepth 1 -type f -name '*.png' 2>/dev/null | wc -l; }
# await_album_count N: waits (generously) until the album holds N pictures.
await_album_count() {
  for _ in $(seq 200); do [ "$(album_count)" -ge "$1" ] && break; sleep 0.1; done
  [ "$(album_count)" -ge "$1" ] || fail "the album holds $(album_count) pictures, not $1"
}
album_signatures() {
  local f
  for f in "$album"/*.png; do identify -format '%#\n' "$f"; done
}
# album_holds_shown FILE: an album picture whose top-left 861 x 674 is pixel for pixel FILE.
album_holds_shown() {
  local f
  for f in "$album"/*.png; do
    convert "$f" -crop 861x674+0+0 +repage "$e2e_work/crop.png"
    [ "$(compare -metric AE "$e2e_work/crop.png" "$1" null: 2>&1 || true)" = 0 ] && return 0
  done
  return 1
}
# album_holds_file FILE: an album picture of FILE's size and pixels.
album_holds_file() {
  local want
  want=$(identify -format '%wx%h %#' "$1")
  identify -format '%wx%h %#\n' "$album"/*.png | grep -qx "$want"
}
# album_all_whole: every file in the album is a PNG that decodes without a fault; nothing else
# is there but hidden unfinished files, which never end in ".png".
album_all_whole() {
  local f
  for f in "$album"/* "$album"/.[!.]*; do
    [ -e "$f" ] || continue
    case $(basename "$f") in
      .*.png) fail "a hidden PNG in the album: $f" ;;
      .*) ;;
      *.png) convert -regard-warnings "$f" null: 2>/dev/null || fail "a damaged PNG in the album: $f" ;;
      *) fail "not a PNG in the album: $f" ;;
    esac
  done
}
