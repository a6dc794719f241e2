#!/usr/bin/env bash
# Makes static Qt for Windows (MinGW-w64) ready for the windows preset, once
# per machine, in a cache folder outside the repository. Prints that folder.
#
# The prepared archive in ../shared/qt-windows is used when it is there and
# its SHA-256 matches; otherwise qtbase is built from Debian's source with
# the recipe in cmake/qt-windows (35-60 minutes on 2 cores). A folder that is already
# complete is used as it is.
#
# Usage: cmake/prepare-qt-windows.sh
#   KELVANE_QT_WINDOWS_DIR  where Qt goes (default: see qt-windows-dir.sh)
#   KELVANE_QT_WINDOWS_SRC  folder of the archive and recipe (default: ../shared/qt-windows)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/cmake/qt-windows-dir.sh"
dest="$(kelvane_qt_windows_dir)"
# ../shared/qt-windows beside the checkout, or beside the main checkout when
# this is a linked worktree.
src="${KELVANE_QT_WINDOWS_SRC:-}"
if [ -z "$src" ]; then
    main="$(cd "$root" && git rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)"
    for candidate in "$root/../shared/qt-windows" ${main:+"$(dirname "$main")/../shared/qt-windows"}; do
        if [ -d "$candidate" ]; then src="$(cd "$candidate" && pwd)"; break; fi
    done
fi
name=qt-6.4.2-mingw64-static
marker="$dest/.kelvane-ready"

if [ -f "$marker" ]; then
    echo "$dest"
    exit 0
fi

start=$SECONDS
parent="$(dirname "$dest")"
mkdir -p "$parent"
# Unpacked or built beside the destination and renamed into place only when
# whole, so an interrupted run never leaves a half Qt that looks ready.
work="$(mktemp -d "$parent/.$name.XXXXXX")"
trap 'rm -rf "$work"' EXIT

archive="$src/$name.tar.xz"
if [ -n "$src" ] && [ -f "$archive" ] && [ -f "$archive.sha256" ] &&
   (cd "$src" && sha256sum --quiet -c "$name.tar.xz.sha256") >/dev/null 2>&1; then
    echo "Qt for Windows: unpacking $archive" >&2
    tar -C "$work" -xJf "$archive"
    built="$work/$name"
else
    if [ -f "$archive" ]; then
        echo "Qt for Windows: $archive does not match its checksum; building from source" >&2
    else
        echo "Qt for Windows: no prepared archive; building qtbase from Debian's source (35-60 min)" >&2
    fi
    recipe="$root/cmake/qt-windows/build-qt-windows.sh"
    built="$work/$name"
    nice -n 5 "$recipe" "$built" "$work/build" >&2
    rm -rf "$work/build"
fi
[ -f "$built/lib/cmake/Qt6/Qt6Config.cmake" ] || { echo "Qt for Windows: $built is incomplete" >&2; exit 1; }

rm -rf "$dest"
mv "$built" "$dest"
touch "$marker"
echo "Qt for Windows ready in $dest ($((SECONDS - start)) s)" >&2
echo "$dest"
