# Shared helpers of the end-to-end scripts: run the real program (through Wine
# in the Windows build) and compare what it printed.
set -u
: "${KELVANE_EXE:?}" "${KELVANE_PLATFORM:?}"
KELVANE_RUNNER="${KELVANE_RUNNER:-}"
# Recycle Bin moves (the Trash on Linux, and under Wine too) land below
# XDG_DATA_HOME: one of each test's own, never the user's.
E2E_NAME=$(basename "$0" .sh)
export XDG_DATA_HOME="${KELVANE_BUILD_DIR:-${TMPDIR:-/tmp}}/e2e-data-home/$E2E_NAME"
# The scripts read English: with no language in the settings the program
# speaks the system's, which is English under the C locale (Wine's too).
export LC_ALL=C.UTF-8
FAILURES=0
CHECKS=0

# kv [program] args...: runs the program with stdout in $OUT, stderr in $ERR,
# exit code in $CODE. Standard input comes from $KV_STDIN (default: empty).
kv_with() {
    local exe="$1"; shift
    local o e
    o=$(mktemp); e=$(mktemp)
    if [ -n "$KELVANE_RUNNER" ]; then
        "$KELVANE_RUNNER" "$exe" "$@" <"${KV_STDIN:-/dev/null}" >"$o" 2>"$e"
    else
        "$exe" "$@" <"${KV_STDIN:-/dev/null}" >"$o" 2>"$e"
    fi
    CODE=$?
    OUT=$(cat "$o"; echo x); OUT=${OUT%x}
    ERR=$(cat "$e"; echo x); ERR=${ERR%x}
    rm -f "$o" "$e"
}
kv() { kv_with "$KELVANE_EXE" "$@"; }

check() {  # check "what" actual expected
    CHECKS=$((CHECKS + 1))
    if [ "$2" != "$3" ]; then
        FAILURES=$((FAILURES + 1))
        echo "FAIL: $1"
        echo "  expected: $(printf '%s' "$3" | head -c 600 | od -c | head -5)"
        echo "  actual:   $(printf '%s' "$2" | head -c 600 | od -c | head -5)"
    fi
}
check_contains() {  # check_contains "what" haystack needle
    CHECKS=$((CHECKS + 1))
    case "$2" in
        *"$3"*) ;;
        *) FAILURES=$((FAILURES + 1)); echo "FAIL: $1: missing '$3' in:"; printf '%s\n' "$2" | head -20 ;;
    esac
}

finish() {
    echo "$((CHECKS - FAILURES)) passed, $FAILURES failed"
    [ "$FAILURES" -eq 0 ]
    exit $?
}

# winpath PATH: a Linux path as a Windows program under Wine sees it (Wine
# maps / as drive Z:).
winpath() { printf 'Z:%s' "$(realpath -m "$1")" | tr / '\\'; }

# json_text TEXT: TEXT as it appears inside a JSON string (backslashes and
# quotes escaped).
json_text() { printf '%s' "$1" | sed 's/\\/\\\\/g; s/"/\\"/g'; }

# kv_env NAME=VALUE... -- args...: kv with environment variables set where
# the program reads them. Wine takes TEMP, USERPROFILE and friends from its own
# registry, not from the Linux environment, so under Wine they are set on the
# Windows side by a batch file that then starts the program. Values are in
# the program's own path form.
kv_env() {
    local vars=()
    while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do vars+=("$1"); shift; done
    shift
    if [ -n "$KELVANE_RUNNER" ]; then
        local bat v
        bat=$(mktemp --suffix=.cmd)
        {
            printf '@echo off\r\n'
            for v in "${vars[@]}"; do printf 'set "%s"\r\n' "$v"; done
            printf '"%s" %%*\r\nexit /b %%errorlevel%%\r\n' "$(winpath "$KELVANE_EXE")"
        } >"$bat"
        kv_with cmd /c "$(winpath "$bat")" "$@"
        rm -f "$bat"
    else
        kv_with env "${vars[@]}" "$KELVANE_EXE" "$@"
    fi
}

# The Wine prefix the Windows build's program runs in.
wine_prefix() { printf '%s' "${WINEPREFIX:-$KELVANE_BUILD_DIR/wineprefix}"; }

# human_size BYTES: the program's size text (1 KB = 1024 B, two decimals above bytes).
human_size() {
    awk -v b="$1" 'BEGIN { split("B KB MB GB TB PB", u, " "); i = 1; v = b
        if (b <= 0) { print "0 B"; exit }
        while (v >= 1024 && i < 6) { v /= 1024; i++ }
        if (i == 1) printf "%d B\n", v; else printf "%.2f %s\n", v, u[i] }'
}

# sandbox: folders of this test's own for every root the program reads from
# the environment, so tests running side by side never see each other's
# files. Sets SANDBOX (where the script plants), SANDBOX_TEXT (the same folder
# as the program names it), SEP (the program's separator) and SANDBOX_ENV
# (NAME=VALUE pairs for kv_env). Under Wine the folder is on drive C: so a
# Unix link inside it is a reparse point to the program.
sandbox() {
    if [ "$KELVANE_PLATFORM" = windows ]; then
        SANDBOX="$(wine_prefix)/drive_c/kv-e2e-$E2E_NAME-$$"; SANDBOX_TEXT="C:\\kv-e2e-$E2E_NAME-$$"; SEP='\'
    else
        SANDBOX=$(mktemp -d); SANDBOX_TEXT=$SANDBOX; SEP=/
    fi
    # The profile sits in a folder of profiles of its own, as on Windows: the
    # junk roots refuse every other folder beside it as another user's.
    mkdir -p "$SANDBOX"/{temp,win/Temp,local,roaming,Users/profile,programdata}
    SANDBOX_ENV=("TEMP=$SANDBOX_TEXT${SEP}temp" "TMP=$SANDBOX_TEXT${SEP}temp" "SystemRoot=$SANDBOX_TEXT${SEP}win"
        "LOCALAPPDATA=$SANDBOX_TEXT${SEP}local" "APPDATA=$SANDBOX_TEXT${SEP}roaming"
        "USERPROFILE=$SANDBOX_TEXT${SEP}Users${SEP}profile" "ProgramData=$SANDBOX_TEXT${SEP}programdata")
}
