#!/bin/sh
# Runs a Windows program under Wine with the build's private prefix, so tests
# never touch the user's ~/.wine and nothing is downloaded (mono/gecko off).
# The prefix lives beside the program's build folder: build/windows/wineprefix.
prog="$1"
if [ -z "$WINEPREFIX" ]; then
    dir=$(cd "$(dirname "$prog")" && pwd)
    while [ "$dir" != "/" ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
    WINEPREFIX="$dir/wineprefix"
fi
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec /usr/lib/wine/wine64 "$@"
