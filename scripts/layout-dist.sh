#!/usr/bin/env bash
# layout-dist.sh EXECUTABLE FOLDER: makes FOLDER a program folder: the executable, an "Images"
# folder, and the sample "Clips" and "Bmps" content, each added only when missing, so that the
# drawing and the picture slots of earlier runs stay.
set -euo pipefail
exe=$1 dir=$2
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$dir/Images"
cp -f "$exe" "$dir/tikodaub"
for folder in Clips Bmps; do
  if [ ! -d "$dir/$folder" ]; then
    if [ -d "$root/samples/$folder" ]; then cp -r "$root/samples/$folder" "$dir/$folder"; else mkdir -p "$dir/$folder"; fi
  fi
done
