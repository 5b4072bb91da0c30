#!/usr/bin/env bash
# The installed program's album goes where the desktop keeps the user's pictures: installed with
# "cmake --install" into a fresh prefix and started with a home whose user-dirs.dirs names
# "$HOME/Bilder" as the pictures folder, a cleared drawing lands in "Bilder/Tiko Daub" as a PNG,
# and nothing lands beside the program's own pictures. Argument: the program, in its build folder.
set -euo pipefail
here=$(dirname "$0")
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
build=$(cd "$(dirname "$program")" && pwd)
# shellcheck source=startup_lib.sh
source "$here/startup_lib.sh"
# shellcheck source=album_lib.sh
source "$here/album_lib.sh"
e2e_mode=installed

prefix=$e2e_work/prefix
cmake --install "$build" --prefix "$prefix" >"$e2e_work/install.log" 2>&1 || fail "cmake --install: $(cat "$e2e_work/install.log")"
export HOME=$e2e_work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME/.config"
# shellcheck disable=SC2016  # the file holds $HOME as written, for the program to expand
printf '# the desktop names the pictures folder\nXDG_PICTURES_DIR="$HOME/Bilder"\n' >"$HOME/.config/user-dirs.dirs"
album="$HOME/Bilder/Tiko Daub"

e2e_screen bare
e2e_start "$prefix/bin"
scribble 2
shown_drawing "$e2e_work/drawn.png" >/dev/null
tool 4                          # clear
await_album_count 1
album_holds_shown "$e2e_work/drawn.png" || fail "the album does not hold the cleared drawing"
press shift+Escape
wait_end 20 || fail "Shift+Esc did not end the program"
album_all_whole
[ ! -e "$HOME/.local/share/tikodaub/Album" ] || fail "an album beside the installed program's pictures"
[ ! -e "$HOME/Pictures" ] || fail "an album in ~/Pictures although user-dirs.dirs names another folder"
echo "album installed test passed: $(ls "$album")"
