#!/usr/bin/env bash
# The packages as a user and an administrator meet them, under Wine: the MSI
# installed, upgraded and removed with silent command lines, an older one
# refused over a newer, and the portable folder run where it was unzipped.
# Every version a package shows must be the project's.
. "$(dirname "$0")/../e2e/lib.sh"
: "${KELVANE_BUILD_DIR:?}" "${KELVANE_VERSION:?}" "${WINEPREFIX:=$KELVANE_BUILD_DIR/wineprefix}"
export WINEPREFIX
# No desktop entries in the user's own menus for the shortcut Wine is given.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
root=$(cd "$(dirname "$0")/../.." && pwd)
wine=/usr/lib/wine/wine64
work="$KELVANE_BUILD_DIR/package-test"
drive="$WINEPREFIX/drive_c"
installed="$drive/Program Files/Kelvane"
built_com="$KELVANE_BUILD_DIR/kelvane.com"

IFS=. read -r major minor patch <<<"$KELVANE_VERSION"
newer="$major.$minor.$((patch + 1))"

# kelvane_codes: the product codes of every Uninstall entry named Kelvane.
kelvane_codes() {
    "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
        awk '/^HKEY/ { key = $0 } /^ +DisplayName +REG_SZ +Kelvane$/ { n = split(key, p, "\\"); print p[n] }'
}
remove_all() {
    local code
    for code in $(kelvane_codes); do "$wine" msiexec /x "$code" /qn </dev/null >/dev/null 2>&1; done
}
msiexec_quiet() {  # msiexec_quiet /i|/x FILE-OR-CODE: exit code in $CODE
    "$wine" msiexec "$1" "$2" /qn </dev/null >/dev/null 2>&1
    CODE=$?
}
# programs_json [kelvane.com]: the Kelvane entries `programs --json` lists, one JSON object a line.
programs_json() {
    kv_with "${1:-$built_com}" programs --json --query=Kelvane
    printf '%s' "$OUT" | jq -c '.programs[] | select(.name == "Kelvane")'
}
shortcut() { find "$drive/ProgramData" "$drive/users" -path "*Start Menu/Programs/Kelvane.lnk" 2>/dev/null; }

# An earlier run that stopped half-way may have left one installed.
remove_all
trap remove_all EXIT
rm -rf "$work"

# --- The packages and the one version they carry.
"$root/scripts/package.sh" --no-build --build="$KELVANE_BUILD_DIR" --out="$work/current" >/dev/null
check "package.sh exit" "$?" 0
"$root/scripts/package.sh" --no-build --build="$KELVANE_BUILD_DIR" --out="$work/newer" --version="$newer" >/dev/null
msi="$work/current/Kelvane-$KELVANE_VERSION-x64.msi"
zip="$work/current/Kelvane-$KELVANE_VERSION-win64-portable.zip"
newer_msi="$work/newer/Kelvane-$newer-x64.msi"
check "package names carry the version" "$(cd "$work/current" && ls)" "Kelvane-$KELVANE_VERSION-win64-portable.zip
Kelvane-$KELVANE_VERSION-x64.msi
SHA256SUMS"
check "SHA256SUMS matches" "$(cd "$work/current" && sha256sum --quiet -c SHA256SUMS && echo ok)" "ok"
check "MSI under 40 MB" "$(($(stat -c %s "$msi") < 40 * 1024 * 1024))" 1
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v p="$2" '$1 == p { print $2 }'; }
check "MSI ProductVersion" "$(property "$msi" ProductVersion)" "$KELVANE_VERSION"
check "newer MSI ProductVersion" "$(property "$newer_msi" ProductVersion)" "$newer"
check "MSI UpgradeCode is the fixed one" "$(property "$msi" UpgradeCode)" "$(property "$newer_msi" UpgradeCode)"
check_contains "older over newer is refused with a message" "$(msiinfo export "$msi" LaunchCondition)" \
    "A newer version of Kelvane is already installed"
for program in kelvane.exe kelvane.com; do
    for field in FileVersion ProductVersion; do
        check "$program $field" "$(strings -el "$KELVANE_BUILD_DIR/$program" | grep -A1 -x "$field" | tail -n 1)" \
            "$KELVANE_VERSION"
    done
done

# --- A silent install: files, shortcut, Uninstall entry.
msiexec_quiet /i "$(winpath "$msi")"
check "install exit" "$CODE" 0
check "installed files" "$(cd "$installed" 2>/dev/null && ls)" "LICENSE.txt
THIRD-PARTY-NOTICES.txt
kelvane.com
kelvane.exe"
link=$(shortcut)
check "one Start-menu shortcut" "$(printf '%s' "$link" | grep -c .)" 1
link_text=$(strings -a "$link" 2>/dev/null; strings -el "$link" 2>/dev/null)
check_contains "shortcut starts the installed window" "$link_text" 'C:\Program Files\Kelvane\kelvane.exe'
check_contains "shortcut has the program's icon" "$link_text" 'KelvaneIcon'
kv_with "$installed/kelvane.com" --version
check "installed kelvane.com --version" "$OUT" "kelvane $KELVANE_VERSION (Community)
"
entry=$(programs_json "$installed/kelvane.com")
check "programs finds itself once" "$(printf '%s\n' "$entry" | grep -c .)" 1
check "entry publisher and version" "$(printf '%s' "$entry" | jq -r '.publisher + " " + .version')" \
    "Kelvane $KELVANE_VERSION"
# (programs reports the location in its canonical, case-folded form)
check "entry install location" "$(printf '%s' "$entry" | jq -r .installLocation | tr A-Z a-z)" 'c:\program files\kelvane'
uninstall=$(printf '%s' "$entry" | jq -r .uninstallString)
code=$(kelvane_codes)
check "entry uninstall command" "$(printf '%s' "$uninstall" | grep -cxE 'MsiExec\.exe /[XI]\{[0-9A-F-]{36}\}')" 1
check "uninstall command names the product" "${uninstall#MsiExec.exe /?}" "$code"
values=$("$wine" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code" 2>/dev/null | tr -d '\r')
check_contains "entry icon" "$values" 'DisplayIcon    REG_SZ    C:\Program Files\Kelvane\kelvane.exe,0'
size=$(printf '%s\n' "$values" | awk '$1 == "Size" { print $3 }')
check "entry size in KB" "$((size > 1000))" 1

# The installed program keeps its data in the user's profile.
appdata=$(find "$drive/users" -maxdepth 3 -path "*/AppData/Roaming" ! -path "*/Public/*" | head -n 1)
check "installed mode data folder" "$([ -d "$appdata/Kelvane" ] && echo yes)" yes
printf 'kept\n' >"$appdata/Kelvane/package-test-marker"

# --- A newer build replaces it: one entry, the new version.
msiexec_quiet /i "$(winpath "$newer_msi")"
check "upgrade exit" "$CODE" 0
entry=$(programs_json)
check "one entry after the upgrade" "$(printf '%s\n' "$entry" | grep -c .)" 1
check "upgraded version" "$(printf '%s' "$entry" | jq -r .version)" "$newer"
check "programs still installed" "$(ls "$installed" 2>/dev/null | grep -c kelvane)" 2
check "one shortcut after the upgrade" "$(shortcut | grep -c .)" 1

# --- The older one over it is refused, and changes nothing.
msiexec_quiet /i "$(winpath "$msi")"
check "older over newer fails" "$([ "$CODE" -ne 0 ] && echo refused)" refused
check "still the newer one" "$(programs_json | jq -r .version)" "$newer"

# --- A silent removal by the entry's own command leaves nothing but the user's data.
code=$(kelvane_codes)
msiexec_quiet /x "$code"
check "removal exit" "$CODE" 0
check "program folder gone" "$([ -e "$installed" ] && echo present)" ""
check "shortcut gone" "$(shortcut)" ""
check "entry gone" "$(kelvane_codes)" ""
check "programs no longer finds it" "$(programs_json)" ""
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\kelvane.exe' >/dev/null 2>&1
check "App Paths entry gone" "$?" 1
check "user data left alone" "$(cat "$appdata/Kelvane/package-test-marker" 2>/dev/null)" kept
rm -f "$appdata/Kelvane/package-test-marker"

# --- The portable folder keeps its settings beside the program.
mkdir -p "$work/unzipped"
(cd "$work/unzipped" && cmake -E tar xf "$zip")
portable="$work/unzipped/Kelvane-$KELVANE_VERSION-win64-portable"
check "portable folder" "$(cd "$portable" && ls)" "LICENSE.txt
README.txt
THIRD-PARTY-NOTICES.txt
kelvane.com
kelvane.exe
portable.flag"
touch "$work/before-portable"
kv_with "$portable/kelvane.com" scan --json
check "portable scan exit" "$CODE" 0
check "portable scan reports portable mode" "$(printf '%s' "$OUT" | jq -r '.portable')" true
check "portable data beside the program" "$(printf '%s' "$OUT" | jq -r '.dataDir')" "$(winpath "$portable/data")"
check "portable data folder made" "$([ -d "$portable/data" ] && echo yes)" yes
check "nothing written under APPDATA" "$(find "$appdata/Kelvane" -newer "$work/before-portable" 2>/dev/null)" ""

rm -rf "$work"
finish
