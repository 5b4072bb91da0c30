#!/usr/bin/env bash
# One program per folder, whatever stands in the lock file's place: a folder, a named pipe or a
# link named ".tikodaub.lock" stops the start with status 1 and a line on standard error that
# names the program folder by its path and says what is in the way; nothing in the folder
# changes. The lock is taken before any window opens, so no display is needed.
# Argument: the program.
set -euo pipefail
program=${1:?program}
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($case): $*"; exit 1; }
fingerprint() { (cd "$1" && find . -printf '%p %y %s %m\n' | sort); }

check() {  # check CASE WORDS MAKE...: makes the obstacle with MAKE, starts, expects WORDS
  case=$1 words=$2
  shift 2
  local folder="$work/$case"
  mkdir -p "$folder/Images"
  cp "$program" "$folder/tikodaub"
  "$@" "$folder/.tikodaub.lock"
  local before status=0
  before=$(fingerprint "$folder")
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$folder/tikodaub" >/dev/null 2>"$work/err.txt" </dev/null || status=$?
  [ "$status" = 1 ] || fail "the start ended with status $status: $(cat "$work/err.txt")"
  grep -qF "cannot run in $folder/: its lock file .tikodaub.lock $words" "$work/err.txt" ||
    fail "standard error does not say so: $(cat "$work/err.txt")"
  [ "$(fingerprint "$folder")" = "$before" ] || fail "the folder changed"
  echo "ok ($case)"
}

check folder "is a folder" mkdir
check fifo "is a named pipe (FIFO)" mkfifo
check link "is a symbolic link" ln -s /nonexistent/lock
check link-to-folder "is a symbolic link" ln -s /tmp
