# What a person sees in a real console window: kelvane.com run in Wine's cmd
# inside a terminal multiplexer, the screen read back. Chinese paths and the
# help's dash and ellipsis must appear as written, under a legacy code page
# too, and table columns must line up around wide characters.
. "$(dirname "$0")/lib.sh"

if [ "$KELVANE_PLATFORM" != windows ] || ! command -v tmux >/dev/null; then
    echo "skipped: needs the Windows build and tmux"
    exit 0
fi

work=$(mktemp -d "${KELVANE_BUILD_DIR:-${TMPDIR:-/tmp}}/console-screen.XXXXXX")
socket="kelvane-e2e-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/资料" "$work/副本" "$work/appdata/Kelvane"
head -c 2000000 /dev/urandom >"$work/资料/报告.pdf"
cp "$work/资料/报告.pdf" "$work/副本/报告副本.pdf"
printf '{"locale":"zh"}' >"$work/appdata/Kelvane/settings.json"
com=$(winpath "${KELVANE_EXE%.exe}.com")
root=$(winpath "$work")

prefix="${WINEPREFIX:-$(dirname "$KELVANE_EXE")/wineprefix}"
tmux -L "$socket" new-session -d -x 200 -y 80 \
    "env WINEPREFIX='$prefix' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' /usr/lib/wine/wine64 cmd"
screen() { tmux -L "$socket" capture-pane -p -J -S -300; }
# until CONDITION...: runs it every 0.1 s until it holds, for at most 20 s.
until_true() {
    local i
    for i in $(seq 200); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
last_line() { screen | grep -v '^$' | tail -1; }
prompt_shown() { last_line | grep -q '>$'; }
typed_shown() { case "$(last_line)" in *"$1") return 0 ;; esac; return 1; }
# Keys typed before cmd shows its prompt reach no one, and Enter before the
# line is echoed could end the wrong one: each step waits for the screen.
type_line() {
    until_true prompt_shown || { echo "FAIL: no prompt from cmd within 20 s"; return 1; }
    tmux -L "$socket" send-keys -l "$1"
    until_true typed_shown "$1" || { echo "FAIL: cmd did not echo: $1"; return 1; }
    tmux -L "$socket" send-keys Enter
}
done_shown() { screen | grep -qxF "screen-done"; }

type_line "chcp 437"
type_line "\"$com\" --help"
type_line "set APPDATA=$root\\appdata"
type_line "\"$com\" large $root --min=1K"
type_line "\"$com\" dups $root --min=1K"
type_line "\"$com\" --help"
type_line "echo screen-done"
until_true done_shown || echo "FAIL: the commands did not finish within 20 s"
shot=$(screen)

check_contains "help title" "$shot" "Kelvane — Windows disk cleaner"
check_contains "help ellipsis" "$shot" "  --category=<id,…>       Restrict to comma-separated categories."
check_contains "help ellipsis in a usage line" "$shot" \
    "  kelvane.exe dups <root>[;<root>…]  Groups of files with identical content"
# The heading's wide words and the rows' ASCII end at the same columns: the
# path starts at column 29 in both.
check_contains "Chinese help's punctuation" "$shot" "  --yes                   （仅 clean）跳过确认提示"
check_contains "Chinese help's columns" "$shot" "  kelvane.exe dups <root>[;<root>…]  内容完全相同的文件组"
check_contains "large heading in Chinese" "$shot" "     大小  修改时间          路径"
row=$(printf '%s\n' "$shot" | grep -E '^  [0-9.]+ MB  [0-9-]+ [0-9:]+  Z:.*\\副本\\报告副本\.pdf$' | head -1)
check "large row's path column" "${row%%Z:*}" "  1.91 MB  $(printf '%s\n' "$row" | cut -c12-27)  "
check_contains "dups keeps the first copy" "$shot" "    保留    $root\\副本\\报告副本.pdf"
check_contains "dups removes the second" "$shot" "    删除    $root\\资料\\报告.pdf"
check_contains "dups total in Chinese" "$shot" "合计：1 组，2 个文件，可释放 1.91 MB；按 first 规则勾选 1 个文件，1.91 MB。"
CHECKS=$((CHECKS + 1))
case "$shot" in
    *"�"*) FAILURES=$((FAILURES + 1)); echo "FAIL: replacement characters on screen" ;;
esac
[ "$FAILURES" -eq 0 ] || printf '%s\n' "$shot" | tail -40
finish
