#!/usr/bin/env bash
# Lists every include under app/ that reaches up a layer, and fails on any.
# Layers from the ground up; a file may include its own layer and those below:
#   core → domain → platform → data → cli, presentation → app_main
# cli and presentation stand side by side and do not include each other.
set -euo pipefail
cd "$(dirname "$0")/../app"

rank() {
    case "$1" in
        core/*) echo 0 ;;
        domain/*) echo 1 ;;
        platform/*) echo 2 ;;
        data/*) echo 3 ;;
        cli/*|presentation/*) echo 4 ;;
        *) echo 5 ;;
    esac
}

bad=0
while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
    # Only the tree's own headers: "support/…" and the like belong to tests.
    [ -e "$target" ] || continue
    from=$(rank "$file") to=$(rank "$target")
    side=""
    if [ "$from" = 4 ] && [ "$to" = 4 ] && [ "${file%%/*}" != "${target%%/*}" ]; then side=1; fi
    if [ "$to" -gt "$from" ] || [ -n "$side" ]; then
        echo "$file includes $target"
        bad=1
    fi
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include "' . | sed -E 's|^\./||; s|:[0-9]+:|:|')

if [ "$bad" -ne 0 ]; then
    echo "includes that cross a layer upward (see docs/ARCHITECTURE.md)" >&2
    exit 1
fi
echo "layers: no include crosses upward"
