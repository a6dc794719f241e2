#!/usr/bin/env bash
# Installs what is missing, builds both presets and runs every test: the
# Linux build natively, the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
kelvane_install $KELVANE_BUILD_PACKAGES $KELVANE_WINDOWS_PACKAGES $KELVANE_GUI_RUN_PACKAGES $KELVANE_PACKAGE_PACKAGES

# Each phase's wall time, printed at the end (on failure too), so a slow run
# says where its time went.
phase_names=() phase_secs=()
phase_start=$SECONDS phase_name="set-up"
phase() {
    phase_names+=("$phase_name") phase_secs+=($((SECONDS - phase_start)))
    phase_name="$1" phase_start=$SECONDS
    echo "== $1"
}
report_phases() {
    phase_names+=("$phase_name") phase_secs+=($((SECONDS - phase_start)))
    echo "== Time per phase"
    local i
    for i in "${!phase_names[@]}"; do
        printf '%6d s  %s\n' "${phase_secs[$i]}" "${phase_names[$i]}"
    done
    printf '%6d s  in all\n' "$SECONDS"
}
trap report_phases EXIT

scripts/check-layers.sh

jobs=$(nproc)
# Objects unchanged since an earlier run on this machine come from ccache,
# wherever the checkout lies.
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# What ccache needs to cache the files compiled with a precompiled header.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

phase "Linux build"
cmake --preset linux
cmake --build --preset linux -j "$jobs"
phase "Linux tests"
QT_QPA_PLATFORM=offscreen ctest --preset linux -j "$jobs"

phase "Sanitizer build (clang, ASan + UBSan)"
cmake --preset linux-asan
cmake --build --preset linux-asan -j "$jobs"
phase "Sanitizer unit tests, then each fuzz target for 20 s"
ctest --preset linux-asan
scripts/fuzz.sh 20

phase "Windows build"
# Static Qt for Windows, unpacked (or built) once per machine outside the repository.
cmake/prepare-qt-windows.sh >/dev/null
cmake --preset windows
cmake --build --preset windows -j "$jobs"

phase "Windows tests (Wine)"
export WINEPREFIX="$PWD/build/windows/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# One wineserver for the whole run: every test binary attaches to it instead
# of paying for a new one.
# The services Wine starts with its first program (winedevice, explorer)
# outlive it and keep its output open; started here, with their output on
# /dev/null, they cannot hold a test's pipe and stall ctest.
mkdir -p "$WINEPREFIX"
wineserver -p || true
/usr/lib/wine/wine64 wineboot --init </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true; report_phases' EXIT
# Wine's shell now and then answers a first query differently while its
# services settle; a test that fails is run once more and both outputs stay
# in the log.
ctest --preset windows --repeat until-pass:2
