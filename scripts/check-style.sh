#!/usr/bin/env bash
# check-style.sh: the layout of the C++ sources against the
# repository's .clang-format (clang-format --dry-run --Werror), and every shell script of the
# repository with shellcheck (settings in .shellcheckrc). Prints each finding and fails when there
# is any; every folder of C++ sources is listed.
set -euo pipefail
cd "$(dirname "$0")/.."

sources_folders=(app bench controls desktop fuzz pictures platform resources tests tools workspace)

mapfile -t sources < <(find "${sources_folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
mapfile -t scripts < <(find . \( -path ./.git -o -path './build*' -o -path ./dist \) -prune -o -name '*.sh' -print | sort)

status=0
clang-format --dry-run --Werror "${sources[@]}" || status=1
shellcheck "${scripts[@]}" || status=1
[ "$status" = 0 ] || echo "check-style: see the findings above (clang-format -i FILE lays a source out)"
exit "$status"
