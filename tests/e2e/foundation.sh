# The program as a user meets it first: version, help, bad options, its data
# directory, and non-ASCII arguments.
. "$(dirname "$0")/lib.sh"

HELP='Kelvane — Windows disk cleaner

Usage:
  kelvane.exe                        Launch the GUI
  kelvane.exe scan [options]         Scan junk categories and print result
  kelvane.exe clean [options]        Scan + delete (cannot be undone)
  kelvane.exe --help
  kelvane.exe --version

Scan/clean options:
  --json                  Emit JSON to stdout (default: text)
  --category=<id,…>       Restrict to comma-separated categories.
                          Available: temp, browser-cache, windows-logs,
                                     thumbnail-cache, recycle-bin, dns-cache
  --yes                   (clean only) skip the confirmation prompt

Examples:
  kelvane.exe scan --json
  kelvane.exe scan --category=temp,browser-cache
  kelvane.exe clean --category=temp --yes

In a console:
  kelvane <command> [options]        Type "kelvane": cmd and PowerShell run
                                     kelvane.com, which waits and reads answers;
                                     kelvane.exe is for Explorer and shortcuts

Module commands (each also takes --json):
  kelvane.exe residue [options]      Uninstall leftovers no program claims
  kelvane.exe large <root> [options] Files at or above a size, largest first
  kelvane.exe dups <root>[;<root>…]  Groups of files with identical content
  kelvane.exe diskmap <root>         Folder sizes, largest first
  kelvane.exe programs [options]     Installed programs
  kelvane.exe startup [options]      What Windows starts at log-on
  kelvane.exe apply <plan> [--yes]   Remove what a plan still lists, if unchanged
  kelvane.exe history [options]      Every removal recorded, newest first
  kelvane.exe restore <id>… --yes    Put back runs or items (exit 2: some not)

Module options:
  --kind=<files,…>        (residue) files, registry, shortcuts
  --min=<size>            (large, dups) bytes, or 100M, 1.5G; default 100M, 1M
  --ext=<iso,zip,…>       (large) only these extensions
  --keep=first|oldest     (dups) the copy left unticked; default first
  --depth=<n>             (diskmap) levels below the root; default 2
  --top=<n>               (diskmap) largest children per folder, default 10;
                          (large) plan the n largest files
  --engine=auto|mft|walk  (diskmap, large) read the NTFS file table (mft; an
                          image file as <root>), walk the folders, or auto
  --query=<text>          (programs) name or publisher contains it
  --sort=<order>          (programs) name, size, date or publisher
  --plan=<file>           (clean, residue, large, dups, startup) write what
                          would be removed to a plan file and remove nothing
  --select=all            (residue, large) plan every item listed
  --select=<id,…>         (startup) plan these items (ids as listed), or all
  --since=<YYYY-MM-DD>    (history) runs from that day on
  --module=<id>           (history) junk, residue, large, dups or startup
'

kv --version
check "--version output" "$OUT" "kelvane $KELVANE_VERSION (Community)
"
check "--version exit" "$CODE" 0
check "--version stderr" "$ERR" ""

kv --help
check "--help output" "$OUT" "$HELP"
check "--help exit" "$CODE" 0

kv scan --json=true
check "unknown option stdout" "$OUT" ""
check "unknown option stderr" "$ERR" "Unknown option: --json=true
$HELP"
check "unknown option exit" "$CODE" 64

# Chinese text in an argument reaches the program intact as UTF-8.
kv clean "--中文"
check "utf-8 argument" "$ERR" "Unknown option: --中文
$HELP"

# The console twin under Windows: the same commands. With no command word it
# hands over to kelvane.exe, which now opens the window and stays; that start
# is covered by the Xvfb start test, not here.
if [ "$KELVANE_PLATFORM" = windows ]; then
    com="${KELVANE_EXE%.exe}.com"
    kv_with "$com" --help
    check "kelvane.com --help" "$OUT" "$HELP"
    kv_with "$com" --version
    check "kelvane.com --version" "$OUT" "kelvane $KELVANE_VERSION (Community)
"
    kv_with "$com" clean --json=true
    check "kelvane.com unknown option exit" "$CODE" 64
fi

# With no display the window says so in one line and exits with a code of its
# own, in the window's language, instead of Qt's abort.
if [ "$KELVANE_PLATFORM" = linux ]; then
    for case in "en_US.UTF-8|the window needs a graphical session" "zh_CN.UTF-8|窗口需要图形会话"; do
        home=$(mktemp -d)
        OUT=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home" \
            LC_ALL= LC_MESSAGES= LANG="${case%%|*}" "$KELVANE_EXE" frobnicate 2>&1 </dev/null)
        CODE=$?
        rm -rf "$home"
        check "no display: exit (${case%%|*})" "$CODE" 69
        check "no display: one line (${case%%|*})" "$(printf '%s\n' "$OUT" | wc -l)" 1
        check_contains "no display: says why (${case%%|*})" "$OUT" "${case#*|}"
        check_contains "no display: points to --help (${case%%|*})" "$OUT" "kelvane --help"
    done
fi

# portable.flag beside the executable keeps the data in "data" beside it.
work=$(mktemp -d)
exe_name=$(basename "$KELVANE_EXE")
cp "$KELVANE_EXE" "$work/$exe_name"
: >"$work/portable.flag"
kv_with "$work/$exe_name" --version
check "portable run exit" "$CODE" 0
check "portable data folder" "$([ -d "$work/data" ] && echo yes)" "yes"

mkdir "$work/dirflag" && cp "$KELVANE_EXE" "$work/dirflag/$exe_name" && mkdir "$work/dirflag/portable.flag"
kv_with "$work/dirflag/$exe_name" --version
check "directory named portable.flag is not portable mode" "$([ -d "$work/dirflag/data" ] && echo yes)" ""
rm -rf "$work"

finish
