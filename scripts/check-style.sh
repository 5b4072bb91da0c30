#!/usr/bin/env bash
# check-style.sh: the layout of the C++ sources against the
# repository's .clang-format (clang-format --dry-run --Werror), every shell script of the
# repository with shellcheck (settings in .shellcheckrc), and every Python script with flake8
# (settings in .flake8) and black's layout (black --check, settings in pyproject.toml). Prints
# each finding and fails when there is any; every folder of C++ sources is listed.
set -euo pipefail
cd "$(dirname "$0")/.."

sources_folders=(app bench controls desktop fuzz pictures platform resources tests tools workspace)

mapfile -t sources < <(find "${sources_folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
mapfile -t scripts < <(find . \( -path ./.git -o -path './build*' -o -path ./dist \) -prune -o -name '*.sh' -print | sort)
mapfile -t python < <(find . \( -path ./.git -o -path './build*' -o -path ./dist \) -prune -o -name '*.py' -print | sort)

status=0
clang-format --dry-run --Werror "${sources[@]}" || status=1
shellcheck "${scripts[@]}" || status=1
flake8 "${python[@]}" || status=1
black --check --quiet "${python[@]}" || { black --check "${python[@]}" 2>&1 | grep '^would reformat'; status=1; }
[ "$status" = 0 ] || echo "check-style: see the findings above (clang-format -i FILE lays a source out, black FILE a script)"
exit "$status"
