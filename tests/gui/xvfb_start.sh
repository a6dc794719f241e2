#!/usr/bin/env bash
# The program opens its window on a real X server and ends with exit code 0
# once the window has drawn its first frame and closes.
# Usage: xvfb_start.sh <program> [wine-runner]
# With a runner (the Windows build) the program runs under Wine in a prefix
# of its own: a wineserver that has run programs without a display would
# not give this one a window.
set -euo pipefail
exe="$1"
runner="${2:-}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
unset QT_QPA_PLATFORM
run=("$exe")
if [ -n "$runner" ]; then
    export WINEPREFIX="$(dirname "$exe")/wineprefix-xvfb"
    mkdir -p "$WINEPREFIX"
    run=("$runner" "$exe")
    trap 'WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true; rm -rf "$home"' EXIT
fi
set +e
HOME="$home" XDG_CONFIG_HOME="$home/.config" KELVANE_EXIT_AFTER_FIRST_FRAME=1 \
    timeout 300 xvfb-run -a -s "-screen 0 1600x1000x24" "${run[@]}" > "$home/out.txt" 2>&1
code=$?
set -e
if [ "$code" -ne 0 ]; then
    cat "$home/out.txt"
    echo "FAIL: the window run ended with exit code $code" >&2
    exit 1
fi
echo "window opened and closed with exit code 0"
