#!/usr/bin/env bash
# Benchmark (not a test): a junk clean of many small files beside the
# system's own bulk delete of the same tree. Every check the clean makes
# (guard, identity, final path, delete, gone) stays on.
#   Linux:           100,000 files, `kelvane clean` vs `rm -r`     (goal: at most 2x)
#   Windows (Wine):   10,000 files, `kelvane.com clean` vs `del /s /q` (goal: at most 3x)
# Each side gets a fresh tree per run; the best of several runs counts.
#
# Usage: bench/junk_clean_bench.sh [--windows] [--flat] [files] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
windows=0 flat=0
if [ "${1:-}" = --windows ]; then windows=1; shift; fi
# --flat: every file in one folder, as a temp folder often is.
if [ "${1:-}" = --flat ]; then flat=1; shift; fi
files="${1:-$([ "$windows" = 1 ] && echo 10000 || echo 100000)}"
runs="${2:-3}"

work=$(mktemp -d /tmp/kelvane-clean-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

plant() {  # plant DIR: $files empty files in folders of 1000 (or all in one)
    rm -rf "$1"; mkdir -p "$1"
    if [ "$flat" = 1 ]; then (cd "$1" && seq -f "f%g.tmp" 1 "$files" | xargs touch); return; fi
    local d=0 left=$files
    while [ "$left" -gt 0 ]; do
        local n=$(( left < 1000 ? left : 1000 ))
        mkdir -p "$1/d$d" && (cd "$1/d$d" && seq -f "f%g.tmp" 1 "$n" | xargs touch)
        left=$(( left - n )); d=$(( d + 1 ))
    done
}

ms_of() {
    local start end
    start=$(date +%s%N); "$@" >/dev/null 2>&1 || true; end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

if [ "$windows" = 1 ]; then
    exe="${KELVANE_EXE:-build/windows/kelvane.com}"
    [ -f "$exe" ] || { echo "build the Windows program first (cmake --build --preset windows)" >&2; exit 2; }
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wine=/usr/lib/wine/wine64
    "$wine" wineboot --init >/dev/null 2>&1 || true
    # The tree lies on C: and the clean runs from a batch file that sets its
    # TEMP, since Wine reads the Windows environment from its own registry.
    cp "$exe" "$WINEPREFIX/drive_c/kelvane.com"
    mkdir -p "$WINEPREFIX/drive_c/none"
    tree="$WINEPREFIX/drive_c/tree"
    printf '@echo off\r\nset "TEMP=C:\\tree"\r\nset "TMP=C:\\tree"\r\nset "SystemRoot=C:\\none"\r\nC:\\kelvane.com clean --category=temp --yes\r\n' \
        >"$WINEPREFIX/drive_c/clean.cmd"
    clean() { "$wine" cmd /c 'C:\clean.cmd'; }
    peer() { "$wine" cmd /c del /s /q 'C:\tree'; }
    peer_name="del /s /q"
else
    exe="${KELVANE_EXE:-build/linux/kelvane}"
    [ -x "$exe" ] || { echo "build the Linux program first (cmake --build --preset linux)" >&2; exit 2; }
    tree="$work/tree"
    # The profile lies in a folder of profiles of its own: a temp folder
    # beside it would be taken for another user's profile and refused.
    clean() { env TEMP="$tree" SystemRoot="$work/none" HOME="$work/users/me" "$exe" clean --category=temp --yes; }
    peer() { rm -r "$tree"; }
    peer_name="rm -r"
fi

clean_ms=""; peer_ms=""
for _ in $(seq 1 "$runs"); do
    plant "$tree"
    k=$(ms_of clean)
    left=$(find "$tree" -type f | wc -l)
    [ "$left" -eq 0 ] || { echo "the clean left $left files" >&2; exit 1; }
    plant "$tree"
    p=$(ms_of peer)
    if [ -z "$clean_ms" ] || [ "$k" -lt "$clean_ms" ]; then clean_ms=$k; fi
    if [ -z "$peer_ms" ] || [ "$p" -lt "$peer_ms" ]; then peer_ms=$p; fi
done
printf '%-28s %7d ms\n%-28s %7d ms\n' "kelvane clean ($files files)" "$clean_ms" "$peer_name" "$peer_ms"
awk -v k="$clean_ms" -v p="$peer_ms" 'BEGIN { printf "ratio %.2f\n", k / p }'
