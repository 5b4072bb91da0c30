#!/usr/bin/env bash
# check-style.sh: the layout of the C++ sources in the folders listed below against the
# repository's .clang-format (clang-format --dry-run --Werror), and every shell script of the
# repository with shellcheck (settings in .shellcheckrc). Prints each finding and fails when there
# is any. A folder joins the list once its sources have been formatted (clang-format -i).
set -euo pipefail
cd "$(dirname "$0")/.."

formatted=(
  controls
  fuzz
  platform/backend
  platform/graphics
  platform/ui
  tests/backend
  tests/decor
  tests/desktop
  tests/e2e
  tests/graphics
  tests/resources
  tests/sliding
  tests/soak
  tests/support
  tests/system
  tests/ui
)
# Files within those folders that keep their own layout for now.
not_yet='^platform/ui/Application'

mapfile -t sources < <(find "${formatted[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | grep -Ev "$not_yet" | sort)
mapfile -t scripts < <(find . \( -path ./.git -o -path './build*' -o -path ./dist \) -prune -o -name '*.sh' -print | sort)

status=0
clang-format --dry-run --Werror "${sources[@]}" || status=1
shellcheck "${scripts[@]}" || status=1
[ "$status" = 0 ] || echo "check-style: see the findings above (clang-format -i FILE lays a source out)"
exit "$status"
