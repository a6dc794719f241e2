#!/usr/bin/env bash
# Regenerates the window's colour schemes with the pinned npm package
# (scripts/theme/package-lock.json) and writes them into the source tree, or,
# with --check, only compares and fails when the checked-in file differs.
# Usage: scripts/theme-scheme.sh [--check] [work-folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
work="${1:-$root/build/theme-gen}"
target="$root/app/core/theme/app_theme_schemes.cpp"

mkdir -p "$work"
cp "$root/scripts/theme/package.json" "$root/scripts/theme/package-lock.json" \
   "$root/scripts/theme/generate-scheme.mjs" "$work/"
if [ ! -d "$work/node_modules/@material/material-color-utilities" ]; then
    (cd "$work" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
(cd "$work" && node generate-scheme.mjs) > "$work/app_theme_schemes.cpp"

if [ "$check" -eq 1 ]; then
    if ! diff -u "$target" "$work/app_theme_schemes.cpp"; then
        echo "app_theme_schemes.cpp differs from the generator; run scripts/theme-scheme.sh" >&2
        exit 1
    fi
    echo "colour schemes match the generator"
else
    cp "$work/app_theme_schemes.cpp" "$target"
    echo "wrote $target"
fi
