# Where the Windows build's Qt lives; sourced by the scripts that prepare and
# use it. The CMake toolchain computes the same folder.
kelvane_qt_windows_dir() {
    echo "${KELVANE_QT_WINDOWS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvane/qt-6.4.2-mingw64-static}"
}
