#!/usr/bin/env bash
# The Debian packages as a distribution would ship them: CPack makes the pair from a built tree
# (tikodaub for the machine's architecture, tikodaub-data for all), lintian finds no error or
# warning in either, and the files unpacked into a scratch root (dpkg -x) are what each package
# should hold: the menu entry and the AppStream file pass their validators there, the program
# depends on the data package of its own version, the samples lie in the data package alone, and
# each package has its copyright file and changelog. Argument: the build folder, built.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (packages): $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
program_deb=$(ls "$work"/out/tikodaub_*.deb)
data_deb=$(ls "$work"/out/tikodaub-data_*_all.deb)
[ "$(find "$work/out" -maxdepth 1 -name '*.deb' | wc -l)" = 2 ] || fail "not exactly two packages: $(ls "$work/out")"

# Informational tags stay (README: "Debian packages"); an error or a warning fails.
lintian --fail-on error,warning --tag-display-limit 0 "$program_deb" "$data_deb" 2>&1 |
  tee "$work/lintian.txt" || fail "lintian"
if grep -q '^[EW]:' "$work/lintian.txt"; then fail "lintian errors or warnings"; fi

field() { dpkg-deb --field "$1" "$2"; }
version=$(field "$program_deb" Version)
[ "$(field "$data_deb" Architecture)" = all ] || fail "tikodaub-data is not Architecture: all"
[ "$(field "$program_deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "tikodaub is not for this architecture"
field "$program_deb" Depends | tr ',' '\n' | grep -qx " *tikodaub-data (= $version)" ||
  fail "tikodaub does not depend on tikodaub-data (= $version): $(field "$program_deb" Depends)"
[ -n "$(field "$program_deb" Homepage)" ] || fail "no Homepage"

# Each package unpacked on its own: what it holds.
for deb in "$program_deb" "$data_deb"; do
  package=$(field "$deb" Package)
  mkdir "$work/$package"
  dpkg -x "$deb" "$work/$package"
  doc=$work/$package/usr/share/doc/$package
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
    fail "$package has no machine-readable copyright file"
  zcat "$doc/changelog.gz" | head -1 | grep -q "^tikodaub ($version) " || fail "$package's changelog does not start at $version"
done
[ -z "$(find "$work/tikodaub" -path '*/samples/*' -print -quit)" ] || fail "samples in tikodaub"
[ -z "$(find "$work/tikodaub-data" -type f ! -path '*/usr/share/tikodaub/samples/*' ! -path '*/usr/share/doc/*' -print -quit)" ] ||
  fail "tikodaub-data holds more than samples"
source=$(cd "$(dirname "$0")/../.." && pwd)
for folder in Clips Bmps; do
  diff -r "$source/samples/$folder" "$work/tikodaub-data/usr/share/tikodaub/samples/$folder" >/dev/null ||
    fail "the packaged $folder differ from the source tree's"
done
[ -x "$work/tikodaub/usr/bin/tikodaub" ] || fail "no program"
zcat "$work/tikodaub/usr/share/man/man6/tikodaub.6.gz" | grep -q 'Shift+Esc' || fail "no manual page"

# Both unpacked into one root, as installed: the desktop's validators on what a desktop reads.
root=$work/root
mkdir "$root"
dpkg -x "$program_deb" "$root"
dpkg -x "$data_deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.tikodaub.TikoDaub.desktop" >"$work/validate.txt" 2>&1 ||
  fail "desktop-file-validate: $(cat "$work/validate.txt")"
[ ! -s "$work/validate.txt" ] || fail "desktop-file-validate: $(cat "$work/validate.txt")"
appstreamcli validate-tree --no-net "$root" >"$work/validate.txt" 2>&1 || fail "appstreamcli: $(cat "$work/validate.txt")"
echo "ok (packages $version: $(basename "$program_deb") $(basename "$data_deb"))"
