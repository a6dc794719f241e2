#!/usr/bin/env bash
# Installs what is missing, builds both presets and runs every test: the
# Linux build natively, the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
kelvane_install $KELVANE_BUILD_PACKAGES $KELVANE_WINDOWS_PACKAGES $KELVANE_GUI_RUN_PACKAGES

jobs=$(nproc)

echo "== Linux build"
cmake --preset linux
cmake --build --preset linux -j "$jobs"
echo "== Linux tests"
QT_QPA_PLATFORM=offscreen ctest --preset linux -j "$jobs"

echo "== Windows build"
cmake --preset windows
cmake --build --preset windows -j "$jobs"

echo "== Windows tests (Wine)"
export WINEPREFIX="$PWD/build/windows/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# One wineserver for the whole run: every test binary attaches to it instead
# of paying for a new one.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    /usr/lib/wine/wine64 wineboot --init </dev/null >/dev/null 2>&1 || true
fi
wineserver -p
# Start the prefix's background services now, away from ctest: started by
# the first test they would inherit its output pipes, and ctest would wait
# for them forever.
/usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true' EXIT
ctest --preset windows
