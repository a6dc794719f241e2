# The temporary-files category on a real disk: planted files are listed with
# their sizes and removed, a link inside the temp folder is never followed,
# and the deletion guard holds for folders below the user profile and the
# root policy for a folder that holds a whole system.
. "$(dirname "$0")/lib.sh"

sandbox
work=$(mktemp -d)
tag="kv-e2e-$$"
temp="$SANDBOX/temp";         temp_text="$SANDBOX_TEXT${SEP}temp"
# Wine gives every process its own SystemRoot, so there the Windows temp
# folder is the prefix's: nothing is planted in it, other tests read it too.
if [ "$KELVANE_PLATFORM" = windows ]; then
    wintemp="$(wine_prefix)/drive_c/windows/temp"; wintemp_text="C:\\windows\\Temp"
else
    wintemp="$SANDBOX/win/Temp"; wintemp_text="$SANDBOX_TEXT${SEP}win${SEP}Temp"
fi
home="$SANDBOX/home";         home_text="$SANDBOX_TEXT${SEP}home"
sep=$SEP
env_vars=("${SANDBOX_ENV[@]}")
trap 'rm -rf "$work" "$SANDBOX"' EXIT

plant() {  # plant DIR RELATIVE SIZE
    mkdir -p "$(dirname "$1/$2")"
    head -c "$3" /dev/zero >"$1/$2"
}
sample() {  # sample PATH-TEXT SIZE: one file's entry in the JSON samples
    printf '{"path":"%s","size":%s,"isDirectory":false,"isVirtual":false}' "$(json_text "$1")" "$2"
}

plant "$temp" a.tmp 100
plant "$temp" sub/deeper/b.log 2000
plant "$temp" 报告.tmp 3
[ "$KELVANE_PLATFORM" = windows ] || plant "$wintemp" "$tag.tmp" 40
plant "$work/outside" keep.txt 7
ln -s "$work/outside" "$temp/link"

# What the program should see: every regular file of both roots, links not
# followed.
count=$(find "$temp" "$wintemp" -type f | wc -l)
bytes=$(find "$temp" "$wintemp" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')

kv_env "${env_vars[@]}" -- scan --category=temp --json
check "scan exit" "$CODE" 0
check "scan stderr" "$ERR" ""
check_contains "scan total" "$OUT" "\"total\":{\"items\":$count,\"bytes\":$bytes,\"humanSize\":\"$(human_size "$bytes")\"}"
check_contains "temp file" "$OUT" "$(sample "$temp_text${sep}a.tmp" 100)"
check_contains "nested file" "$OUT" "$(sample "$temp_text${sep}sub${sep}deeper${sep}b.log" 2000)"
check_contains "chinese file name" "$OUT" "$(sample "$temp_text${sep}报告.tmp" 3)"
[ "$KELVANE_PLATFORM" = windows ] || check_contains "windows temp file" "$OUT" "$(sample "$wintemp_text${sep}$tag.tmp" 40)"
check "file behind a link is not listed" "$(case "$OUT" in *keep.txt*) echo listed ;; esac)" ""

kv_env "${env_vars[@]}" -- clean --category=temp --yes
check "clean exit" "$CODE" 0
size=$(human_size "$bytes")
check "clean report" "$OUT" "  temp: $count items, $size freed, 0 failures
---
Total: $count items, $size freed.
"
remaining=$(find "$temp" "$wintemp" -type f | wc -l)
check "planted files removed" "$remaining" 0
check "file behind the link untouched" "$(cat "$work/outside/keep.txt" | wc -c)" 7
check "link itself left alone" "$([ -L "$temp/link" ] && echo yes)" yes

# A temp folder inside the user's Documents, or the profile itself: the
# root is refused whole, with a warning naming it, and nothing is offered.
plant "$home" Documents/cache/x.tmp 5
kv_env "${env_vars[@]}" "USERPROFILE=$home_text" "TEMP=$home_text${sep}Documents${sep}cache" "SystemRoot=$home_text" \
    -- clean --category=temp --yes --json
check "guarded clean exit" "$CODE" 0
check_contains "guarded root named" "$ERR" "[warn] temp scan failed: Skipped $home_text${sep}Documents${sep}cache: "
check "guarded file kept" "$([ -f "$home/Documents/cache/x.tmp" ] && echo yes)" yes
plant "$home" profile-file.txt 5
kv_env "USERPROFILE=$home_text" "TEMP=$home_text" "SystemRoot=$home_text${sep}Windows" \
    -- clean --category=temp --yes --json
check_contains "profile root named" "$ERR" "[warn] temp scan failed: Skipped $home_text: "
check "profile file kept" "$([ -f "$home/profile-file.txt" ] && echo yes)" yes

# A temp folder that holds the profile, a Windows and a Program Files folder
# (a copy of a system drive that is no drive root): refused whole, naming
# what it holds, and none of their files is touched.
drive="$SANDBOX/drive"; drive_text="$SANDBOX_TEXT${sep}drive"
plant "$drive" Users/me/Downloads/setup.exe 5
plant "$drive" Users/me/notes.txt 5
plant "$drive" Windows/System32/kernel32.dll 5
plant "$drive" Windows/win.ini 5
plant "$drive" "Program Files/App/app.exe" 5
kv_env "${env_vars[@]}" "USERPROFILE=$drive_text${sep}Users${sep}me" "TEMP=$drive_text" \
    -- clean --category=temp --yes --json
check_contains "system copy root named" "$ERR" "[warn] temp scan failed: Skipped $drive_text: it leads to "
check_contains "system copy place named" "$ERR" ", which holds "
check "system copy files kept" "$(find "$drive" -type f | wc -l)" 5

finish
