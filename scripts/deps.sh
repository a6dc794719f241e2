# Installs what the builds need from Debian, only when something is missing,
# so a machine that has everything starts building at once. Sourced by the
# run and test commands.

KELVANE_BUILD_PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev googletest \
libbenchmark-dev libssl-dev nlohmann-json3-dev \
qt6-base-dev qt6-declarative-dev qt6-tools-dev qml6-module-qtquick qml6-module-qtquick-controls \
qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-window \
qml6-module-qtqml-workerscript qml6-module-qtquick-dialogs qml6-module-qttest \
qt6-qpa-plugins libqt6svg6 fonts-material-design-icons-iconfont fonts-noto-cjk jq"
KELVANE_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools wine wine64"
KELVANE_GUI_RUN_PACKAGES="xvfb xauth nodejs"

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
