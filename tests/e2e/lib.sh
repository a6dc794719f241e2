# Shared helpers of the end-to-end scripts: run the real program (through Wine
# in the Windows build) and compare what it printed.
set -u
: "${KELVANE_EXE:?}" "${KELVANE_PLATFORM:?}"
KELVANE_RUNNER="${KELVANE_RUNNER:-}"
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
