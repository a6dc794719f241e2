#!/usr/bin/env bash
# The Linux program opens its window on a real X server and ends with exit
# code 0 once the window has drawn its first frame and closes.
set -euo pipefail
exe="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
unset QT_QPA_PLATFORM
set +e
HOME="$home" XDG_CONFIG_HOME="$home/.config" KELVANE_EXIT_AFTER_FIRST_FRAME=1 \
    timeout 60 xvfb-run -a -s "-screen 0 1600x1000x24" "$exe" > "$home/out.txt" 2>&1
code=$?
set -e
if [ "$code" -ne 0 ]; then
    cat "$home/out.txt"
    echo "FAIL: the window run ended with exit code $code" >&2
    exit 1
fi
echo "window opened and closed with exit code 0"
