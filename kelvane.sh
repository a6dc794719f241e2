#!/usr/bin/env bash
# Installs what is missing, builds the Linux program and runs it with the
# given arguments (none: the window).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
kelvane_install $KELVANE_BUILD_PACKAGES $KELVANE_GUI_RUN_PACKAGES >&2
cmake --preset linux >/dev/null
# Only the program: the tests are ./test.sh's business.
cmake --build --preset linux --target kelvane >&2
exec ./build/linux/kelvane "$@"
