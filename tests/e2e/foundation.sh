# The program as a user meets it first: version, help, bad options, its data
# directory, and non-ASCII arguments.
. "$(dirname "$0")/lib.sh"

HELP='Kelvane — Windows disk cleaner

Usage:
  kelvane.exe                        Launch the GUI
  kelvane.exe scan [options]         Scan junk categories and print result
  kelvane.exe clean [options]        Scan + delete (move to Recycle Bin)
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
'

kv --version
check "--version output" "$OUT" "kelvane 0.3.0 (Community)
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
