# Installs what the builds need from Debian, only when something is missing,
# so a machine that has everything starts building at once. Sourced by the
# run and test commands.

KELVANE_BUILD_PACKAGES="cmake ninja-build ccache g++ pkg-config libgtest-dev libgmock-dev googletest \
libbenchmark-dev libssl-dev nlohmann-json3-dev \
qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins fonts-material-design-icons-iconfont fonts-noto-cjk \
fonts-dejavu-core qt6-translations-l10n jq"
# The file-table tests make NTFS images (mkntfs, ntfs-3g, setfattr, a script
# that fills them).
KELVANE_BUILD_PACKAGES="$KELVANE_BUILD_PACKAGES ntfs-3g attr python3"
# The Windows build's Qt comes from cmake/prepare-qt-windows.sh; Debian's
# qt6-base-dev-tools supplies its moc, rcc and uic. The last line is what
# building that Qt from source needs when no prepared archive is there.
KELVANE_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools wine wine64 \
xz-utils gcc-mingw-w64-x86-64-posix perl dpkg-dev debian-archive-keyring"
KELVANE_GUI_RUN_PACKAGES="xvfb xauth nodejs"
# scripts/package.sh: wixl makes the .msi, msitools' msiinfo reads it back.
KELVANE_PACKAGE_PACKAGES="wixl msitools"
# The sanitizer build and the fuzz targets (libFuzzer ships with clang's runtime).
KELVANE_BUILD_PACKAGES="$KELVANE_BUILD_PACKAGES clang-14 libclang-rt-14-dev"

kelvane_install() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q </dev/null
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}
