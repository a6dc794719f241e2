#!/usr/bin/env bash
# Makes the Windows packages from the windows preset's build:
#   dist/Kelvane-<version>-x64.msi             per-machine installer (wixl)
#   dist/Kelvane-<version>-win64-portable.zip  the programs with portable.flag
#   dist/SHA256SUMS
# The version is the project's, from CMakeLists.txt through the build's cache.
#
# Usage: scripts/package.sh [--no-build] [--build=DIR] [--out=DIR] [--version=X.Y.Z]
#   --no-build  take the programs as they are (the CMake target "dist" builds them first)
#   --build=DIR the windows build to take them from (default build/windows)
#   --out=DIR   write the packages to DIR instead of dist/
#   --version   package under another version than the project's; for the
#               upgrade test, which needs a newer package of the same programs
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/windows"
out="$root/dist"
build_first=1 version=""
for arg in "$@"; do
    case "$arg" in
        --no-build) build_first="" ;;
        --build=*) build=$(realpath -m "${arg#--build=}") ;;
        --out=*) out=$(realpath -m "${arg#--out=}") ;;
        --version=*) version="${arg#--version=}" ;;
        *) echo "package.sh: unknown argument: $arg" >&2; exit 64 ;;
    esac
done

. "$root/scripts/deps.sh"
kelvane_install $KELVANE_PACKAGE_PACKAGES
if [ -n "$build_first" ]; then
    (cd "$root"
     kelvane_install $KELVANE_BUILD_PACKAGES $KELVANE_WINDOWS_PACKAGES
     cmake/prepare-qt-windows.sh >/dev/null
     [ -f "$build/build.ninja" ] || cmake --preset windows
     cmake --build --preset windows --target kelvane kelvane_com)
fi

project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
version="${version:-$project_version}"
if ! [[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "package.sh: version '$version' is not MAJOR.MINOR.PATCH" >&2
    exit 65
fi

# The programs without their debug information (it is most of their size),
# and the licence files under names Windows opens.
stage="$build/package-stage"
rm -rf "$stage" && mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/kelvane.exe" "$build/kelvane.exe"
x86_64-w64-mingw32-strip -o "$stage/kelvane.com" "$build/kelvane.com"
cp "$root/host/kelvane.ico" "$stage/"
commit=$(git -C "$root" rev-parse HEAD 2>/dev/null || echo unknown)
git -C "$root" diff --quiet HEAD 2>/dev/null || commit="$commit (with uncommitted changes)"
sed 's/\r*$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"
sed "s|@SOURCE_COMMIT@|$commit|; s/\r*\$/\r/" "$root/THIRD-PARTY-NOTICES.txt" >"$stage/THIRD-PARTY-NOTICES.txt"

mkdir -p "$out"
msi="Kelvane-$version-x64.msi"
zip="Kelvane-$version-win64-portable.zip"
rm -f "$out/$msi" "$out/$zip"

# wixl reads sources relative to the folder it runs in.
size_kb=$(du -k --apparent-size -c "$stage/kelvane.exe" "$stage/kelvane.com" "$stage/LICENSE.txt" \
    "$stage/THIRD-PARTY-NOTICES.txt" | tail -n 1 | cut -f 1)
(cd "$stage" && wixl -a x64 -D Version="$version" -D SizeKb="$size_kb" -D SourceDir=. -o "$out/$msi" "$root/packaging/kelvane.wxs" \
    2> >(grep -v "unimplemented" >&2))

# The portable folder: Notepad-friendly README (BOM, CRLF) and the flag.
portable="$stage/Kelvane-$version-win64-portable"
mkdir -p "$portable"
cp "$stage/kelvane.exe" "$stage/kelvane.com" "$stage/LICENSE.txt" "$stage/THIRD-PARTY-NOTICES.txt" "$portable/"
{ printf '\xef\xbb\xbf'; sed 's/\r*$/\r/' "$root/packaging/README.txt"; } >"$portable/README.txt"
: >"$portable/portable.flag"
(cd "$stage" && cmake -E tar cf "$out/$zip" --format=zip "$(basename "$portable")")

(cd "$out" && sha256sum "$msi" "$zip" >SHA256SUMS)
rm -rf "$stage"
ls -l "$out/$msi" "$out/$zip" "$out/SHA256SUMS"
