#!/usr/bin/env bash
# Renders every page of the window to PNG (light and dark, Chinese and
# English, and the reminder dialog) on the offscreen platform, so a person can
# look at them. Nothing here is committed.
# Usage: scripts/render-pages.sh [--windows] [output-folder]
#   default: the Linux build, into build/linux/pages
#   --windows: the Windows build under Wine, into build/windows/pages
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset=linux
if [ "${1:-}" = "--windows" ]; then
    preset=windows
    shift
fi
out="$(realpath -m "${1:-$root/build/$preset/pages}")"
cd "$root"
. scripts/deps.sh
if [ "$preset" = windows ]; then
    kelvane_install $KELVANE_BUILD_PACKAGES $KELVANE_WINDOWS_PACKAGES >&2
    cmake/prepare-qt-windows.sh >/dev/null
else
    kelvane_install $KELVANE_BUILD_PACKAGES >&2
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target kelvane_render_pages >&2
rm -rf "$out"
mkdir -p "$out"
if [ "$preset" = windows ]; then
    export WINEPREFIX="$root/build/windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Wine drops QT_* variables and hands WINEQT_* on under the QT_ name.
    WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR="Z:$root/build/windows/qt-fonts" \
        /usr/lib/wine/wine64 ./build/windows/kelvane_render_pages.exe "Z:$out" >/dev/null 2>&1
else
    QT_QPA_PLATFORM=offscreen ./build/linux/kelvane_render_pages "$out" >/dev/null
fi
echo "pages written to $out:"
ls "$out"
