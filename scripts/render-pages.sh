#!/usr/bin/env bash
# Renders every page of the window to PNG (light and dark, Chinese and
# English, and the reminder dialog) on the offscreen platform, so a person can
# look at them. Nothing here is committed.
# Usage: scripts/render-pages.sh [output-folder]   (default build/linux/pages)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/linux/pages}")"
cd "$root"
. scripts/deps.sh
kelvane_install $KELVANE_BUILD_PACKAGES >&2
cmake --preset linux >/dev/null
cmake --build --preset linux --target kelvane_render_pages >&2
rm -rf "$out"
QT_QPA_PLATFORM=offscreen ./build/linux/kelvane_render_pages "$out" >/dev/null
echo "pages written to $out:"
ls "$out"
