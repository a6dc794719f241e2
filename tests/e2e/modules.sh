# The module commands on planted data: large files, duplicates, the disk map,
# installed programs, residue and startup items, then removal plans applied
# end to end.
. "$(dirname "$0")/lib.sh"

sandbox
trap 'rm -rf "$SANDBOX"' EXIT
data="$SANDBOX/data"; data_text="$SANDBOX_TEXT${SEP}data"
env=("${SANDBOX_ENV[@]}")
tag="KvE2E$$"

# Registry entries: the real registry under Wine, a .reg file of our own for
# the stand-in registry on Linux.
regfile="$SANDBOX/registry.reg"
if [ "$KELVANE_PLATFORM" = windows ]; then
    reg() { "$KELVANE_RUNNER" reg "$@" >/dev/null 2>&1; }
    uninstall='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
    reg add "$uninstall\\${tag}a" /v DisplayName /d "$tag Alpha" /f
    reg add "$uninstall\\${tag}a" /v EstimatedSize /t REG_DWORD /d 100 /f
    reg add "$uninstall\\${tag}b" /v DisplayName /d "$tag beta" /f
    reg add "$uninstall\\${tag}b" /v EstimatedSize /t REG_DWORD /d 5000 /f
    reg add "HKCU\\Software\\${tag}Vendor" /v Probe /d 1 /f
    run='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
    reg add "$run" /v "${tag}Gone" /d 'C:\gone.exe /quiet' /f
    reg add "$run" /v "${tag}Kept" /d 'C:\kept.exe' /f
    cleanup_registry() {
        reg delete "$uninstall\\${tag}a" /f; reg delete "$uninstall\\${tag}b" /f
        reg delete "HKCU\\Software\\${tag}Vendor" /f
        reg delete "$run" /v "${tag}Gone" /f; reg delete "$run" /v "${tag}Kept" /f
    }
    trap 'cleanup_registry; rm -rf "$SANDBOX"' EXIT
else
    printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%sa]\n"DisplayName"="%s Alpha"\n"EstimatedSize"=dword:00000064\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%sb]\n"DisplayName"="%s beta"\n"EstimatedSize"=dword:00001388\n\n[HKEY_CURRENT_USER\\Software\\%sVendor]\n"Probe"="1"\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\n"%sGone"="C:\\\\gone.exe /quiet"\n"%sKept"="C:\\\\kept.exe"\n' \
        "$tag" "$tag" "$tag" "$tag" "$tag" "$tag" "$tag" >"$regfile"
    env+=("KELVANE_REGISTRY_FILE=$regfile")
    reg_key_exists() { grep -q "Software\\\\${tag}Vendor\]" "$regfile"; }
fi

# --- large: a 200 MB sparse file among small ones
mkdir -p "$data/big" "$data/dup/a" "$data/dup/b" "$data/dup/c" "$data/tree/x/y"
truncate -s 200M "$data/big/disk.iso"
head -c 5000 /dev/zero >"$data/big/small.iso"
kv_env "${env[@]}" -- large "$data_text" --json
check "large exit" "$CODE" 0
check "large finds the sparse file" "$(printf '%s' "$OUT" | jq -c '[.items[] | [.path, .size]]')" \
    "[[\"$(json_text "$data_text${SEP}big${SEP}disk.iso")\",209715200]]"
check "no progress line when standard error is redirected" "$ERR" ""
kv_env "${env[@]}" -- large "$data_text" --min=1K --ext=iso
check_contains "large text" "$OUT" "  200.00 MB  "
check_contains "large text total" "$OUT" "---
Total: 2 files, 200.00 MB.
"

# --- dups: three copies, keep first ticks the later two
head -c 2000000 /dev/urandom >"$data/dup/a/copy.bin"
cp "$data/dup/a/copy.bin" "$data/dup/b/copy.bin"
cp "$data/dup/a/copy.bin" "$data/dup/c/copy.bin"
touch -d '2001-01-01' "$data/dup/c/copy.bin"
kv_env "${env[@]}" -- dups "$data_text${SEP}dup" --json
check "dups exit" "$CODE" 0
check "dups group and ticks" "$(printf '%s' "$OUT" | jq -c '[.groups[] | [.count, [.files[].ticked]]]')" \
    '[[3,[false,true,true]]]'
kv_env "${env[@]}" -- dups "$data_text${SEP}dup${SEP}a;$data_text${SEP}dup${SEP}b;$data_text${SEP}dup${SEP}c" \
    --keep=oldest --json
check "keep oldest keeps the 2001 copy" "$(printf '%s' "$OUT" | jq -c '[.groups[0].files[] | select(.ticked == false) | .path]')" \
    "[\"$(json_text "$data_text${SEP}dup${SEP}c${SEP}copy.bin")\"]"

# --- diskmap: the root's size is every file's length below it
for i in 1 2 3 4 5; do head -c $((i * 1000)) /dev/zero >"$data/tree/x/y/f$i"; head -c $((i * 7)) /dev/zero >"$data/tree/g$i"; done
kv_env "${env[@]}" -- diskmap "$data_text${SEP}tree" --json --depth=3
expected=$(find "$data/tree" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
check "diskmap total equals the files' lengths" "$(printf '%s' "$OUT" | jq .tree.size)" "$expected"
kv_env "${env[@]}" -- diskmap "$data_text${SEP}tree" --top=1
check_contains "diskmap text folds the rest" "$OUT" "(5 more)"

# --- programs: planted Uninstall entries, searched and sorted
kv_env "${env[@]}" -- programs "--query=$tag" --json
check "programs by name" "$(printf '%s' "$OUT" | jq -c '[.programs[].name]')" "[\"$tag Alpha\",\"$tag beta\"]"
kv_env "${env[@]}" -- programs "--query=$tag" --sort=size --json
check "programs by size" "$(printf '%s' "$OUT" | jq -c '[.programs[] | [.name, .sizeBytes]]')" \
    "[[\"$tag beta\",5120000],[\"$tag Alpha\",102400]]"

# --- residue: an unclaimed vendor key and a ProgramData leftover
mkdir -p "$SANDBOX/programdata/${tag}Leftover"
kv_env "${env[@]}" -- residue --json
check "residue exit" "$CODE" 0
check "residue lists the ProgramData leftover" \
    "$(printf '%s' "$OUT" | jq -c "[.items[] | select(.name == \"${tag}Leftover\") | [.kind, .confidence]]")" \
    '[["fileDir","high"]]'
check "residue lists the vendor key" \
    "$(printf '%s' "$OUT" | jq -c "[.items[] | select(.name == \"${tag}Vendor\") | .kind]")" '["registryKey"]'

# --- plans: residue, reviewed down to our two entries, then applied
plan="$SANDBOX/residue-plan.json"; plan_text="$SANDBOX_TEXT${SEP}residue-plan.json"
kv_env "${env[@]}" -- residue --select=all "--plan=$plan_text"
check "residue plan exit" "$CODE" 0
check_contains "residue plan said so" "$OUT" "Plan written to $plan_text"
jq --arg t "$tag" '.entries |= map(select(.path | test($t)))' "$plan" >"$plan.edited" && mv "$plan.edited" "$plan"
check "plan holds the two planted items" "$(jq -c '[.entries[] | .action] | sort' "$plan")" '["exportThenDelete","recycleBin"]'
kv_env "${env[@]}" -- apply "$plan_text" --yes --json
check "residue apply exit" "$CODE" 0
check "residue apply removed both" "$(printf '%s' "$OUT" | jq -c '[.itemsRemoved, .failures]')" '[2,[]]'
check "leftover folder gone" "$([ -d "$SANDBOX/programdata/${tag}Leftover" ] || echo gone)" gone
backup=$(find "$SANDBOX/roaming" -name '*.reg' | head -1)
check "a .reg backup was written" "$([ -n "$backup" ] && echo yes)" yes
if [ "$KELVANE_PLATFORM" = windows ]; then
    "$KELVANE_RUNNER" reg query "HKCU\\Software\\${tag}Vendor" >/dev/null 2>&1
    check "vendor key gone" "$?" 1
    "$KELVANE_RUNNER" reg import "$(winpath "$backup")" >/dev/null 2>&1
    "$KELVANE_RUNNER" reg query "HKCU\\Software\\${tag}Vendor" >/dev/null 2>&1
    check "reg import restores the key" "$?" 0
else
    check "vendor key gone" "$(reg_key_exists && echo present)" ""
    check_contains "the backup holds the key" "$(iconv -f UTF-16LE -t UTF-8 "$backup" 2>/dev/null || cat "$backup")" "${tag}Vendor"
fi

# --- startup: a planted Run value listed, planned by its id, applied; its neighbour stays
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
kv_env "${env[@]}" -- startup --json
check "startup exit" "$CODE" 0
check "startup lists the planted values" \
    "$(printf '%s' "$OUT" | jq -c "[.items[] | select(.name | startswith(\"$tag\")) | [.source, .name, .command, .location]]")" \
    "[[\"registryRunCurrentUser\",\"${tag}Gone\",\"C:\\\\gone.exe /quiet\",\"$(json_text "$run_key")\"],[\"registryRunCurrentUser\",\"${tag}Kept\",\"C:\\\\kept.exe\",\"$(json_text "$run_key")\"]]"
gone_id=$(printf '%s' "$OUT" | jq -r ".items[] | select(.name == \"${tag}Gone\") | .id")
check "the id names source, key and value" "$gone_id" "registryRunCurrentUser::$run_key::${tag}Gone"
kv_env "${env[@]}" -- startup
check_contains "startup text lines up its columns" "$OUT" "  registryRunCurrentUser  enabled  ${tag}Gone"
plan="$SANDBOX/startup-plan.json"; plan_text="$SANDBOX_TEXT${SEP}startup-plan.json"
kv_env "${env[@]}" -- startup "--plan=$plan_text" "--select=$gone_id,${tag}Nosuch"
check "unknown id refused" "$CODE" 64
check_contains "unknown id named" "$ERR" "Unknown startup item: ${tag}Nosuch"
check "no plan written for an unknown id" "$([ -e "$plan" ] && echo written)" ""
kv_env "${env[@]}" -- startup "--plan=$plan_text" "--select=$gone_id"
check "startup plan exit" "$CODE" 0
check "startup plan holds the one value" "$(jq -c '[.entries[] | [.module, .kind, .path, .action]]' "$plan")" \
    "[[\"startup\",\"registryRunCurrentUser\",\"$(json_text "$gone_id")\",\"disable\"]]"
kv_env "${env[@]}" -- apply "$plan_text" --yes --json
check "startup apply exit" "$CODE" 0
check "startup apply disabled one" "$(printf '%s' "$OUT" | jq -c '[.itemsRemoved, .failures]')" '[1,[]]'
kv_env "${env[@]}" -- startup --json
check "the planned value stays, disabled; its neighbour runs" \
    "$(printf '%s' "$OUT" | jq -c "[.items[] | select(.name | startswith(\"$tag\")) | [.name, .enabled]]")" \
    "[[\"${tag}Gone\",false],[\"${tag}Kept\",true]]"
kv_env "${env[@]}" -- startup
check_contains "the text says so" "$OUT" "  registryRunCurrentUser  disabled  ${tag}Gone"
kv_env "${env[@]}" -- apply "$plan_text" --yes
check "applying it again fails: nothing to disable" "$CODE" 2
check_contains "and says why" "$OUT" "  failed: $gone_id: Changed since the scan, skipped (already disabled)"
# A plan written to delete (as startup plans once did) still deletes.
jq '.entries[0].action = "deleteValue"' "$plan" > "$plan.tmp" && mv "$plan.tmp" "$plan"
kv_env "${env[@]}" -- apply "$plan_text" --yes --json
check "a delete plan removes the value" "$(printf '%s' "$OUT" | jq -c '[.itemsRemoved, .failures]')" '[1,[]]'
kv_env "${env[@]}" -- startup --json
check "the deleted value is gone, its neighbour stays" \
    "$(printf '%s' "$OUT" | jq -c "[.items[] | select(.name | startswith(\"$tag\")) | .name]")" "[\"${tag}Kept\"]"

# --- plans: dups; one copy replaced after planning, and it survives
plan="$SANDBOX/dups-plan.json"; plan_text="$SANDBOX_TEXT${SEP}dups-plan.json"
kv_env "${env[@]}" -- dups "$data_text${SEP}dup" "--plan=$plan_text" --json
check "dups plan exit" "$CODE" 0
check "dups plan lists the ticked copies" "$(jq '.entries | length' "$plan")" 2
# The walk's order decides which copy keep-first keeps; the plan says which.
replaced=$(jq -r '.entries[1].path' "$plan")
replaced_dir=$(basename "$(dirname "$(printf '%s' "$replaced" | tr '\\' /)")")
kept_dir=$(basename "$(dirname "$(jq -r '.entries[0].keeps[0]' "$plan" | tr '\\' /)")")
# Another file of the same size put in its place: only the identity tells.
cp "$data/dup/$replaced_dir/copy.bin" "$data/dup/$replaced_dir/fresh.tmp"
mv -f "$data/dup/$replaced_dir/fresh.tmp" "$data/dup/$replaced_dir/copy.bin"
kv_env "${env[@]}" -- apply "$plan_text" --yes
check "dups apply exit with a failure" "$CODE" 2
check_contains "replaced copy fails with a reason" "$OUT" "  failed: $replaced: Replaced since the scan, skipped"
check "one copy per group left, the replacement survives" \
    "$(cd "$data/dup" && find . -type f | sort | tr '\n' ' ')" "$(printf './%s/copy.bin\n' "$kept_dir" "$replaced_dir" | sort | tr '\n' ' ')"

# --- plans: dups after a copy was edited in place with its size and time kept:
# the hash cache still vouches for it, the byte comparison does not
mkdir -p "$data/cached"
head -c 2097152 /dev/urandom >"$data/cached/x.bin"; cp -p "$data/cached/x.bin" "$data/cached/y.bin"
# Old enough for the cache to trust their times.
touch -d '2020-01-01 12:00:00' "$data/cached/x.bin" "$data/cached/y.bin"
kv_env "${env[@]}" -- dups "$data_text${SEP}cached" --min=1M --json
check "cached dups find the pair" "$(printf '%s' "$OUT" | jq '.groups | length')" 1
plan="$SANDBOX/cached-plan.json"; plan_text="$SANDBOX_TEXT${SEP}cached-plan.json"
planned=$(printf '%s' "$OUT" | jq -r '.groups[0].files[] | select(.ticked) | .path')
planned_name=$(basename "$(printf '%s' "$planned" | tr '\\' /)")
other_name=$([ "$planned_name" = x.bin ] && echo y.bin || echo x.bin)
printf 'edited in place' | dd of="$data/cached/$other_name" bs=1 seek=4096 conv=notrunc status=none
touch -r "$data/cached/$planned_name" "$data/cached/$other_name"
kv_env "${env[@]}" -- dups "$data_text${SEP}cached" --min=1M "--plan=$plan_text"
check "cached dups still pair them" "$(jq '.entries | length' "$plan")" 1
kv_env "${env[@]}" -- apply "$plan_text" --yes
check "apply refuses the copy whose twin changed" "$CODE" 2
check_contains "and says why" "$OUT" "Changed since the scan, skipped"
check "both files are still there" "$(ls "$data/cached" | tr '\n' ' ')" "x.bin y.bin "

# --- plans: large with an entry removed by hand; a truncated plan; a missing one
head -c 3000 /dev/zero >"$data/big/one.bin"; head -c 4000 /dev/zero >"$data/big/two.bin"
plan="$SANDBOX/large-plan.json"; plan_text="$SANDBOX_TEXT${SEP}large-plan.json"
kv_env "${env[@]}" -- large "$data_text${SEP}big" --min=2K --ext=bin --top=2 "--plan=$plan_text"
check "large plan lists the two largest" "$(jq '.entries | length' "$plan")" 2
grep -v 'two.bin' "$plan" | sed 's/},$/}/' >"$plan.edited" && mv "$plan.edited" "$plan"
KV_STDIN=/dev/null kv_env "${env[@]}" -- apply "$plan_text"
check "apply asks first; end of input declines" "$CODE" 1
printf 'y\n' >"$SANDBOX/yes"
KV_STDIN="$SANDBOX/yes" kv_env "${env[@]}" -- apply "$plan_text"
check "hand-edited plan applies" "$CODE" 0
check "the entry removed by hand is left alone" "$(ls "$data/big" | tr '\n' ' ')" "disk.iso small.iso two.bin "
head -c 150 "$plan" >"$plan.cut"
kv_env "${env[@]}" -- apply "$plan_text.cut" --yes
check "truncated plan exit" "$CODE" 65
check_contains "truncated plan names line and column" "$ERR" "large-plan.json.cut:"
kv_env "${env[@]}" -- apply "$plan_text.missing" --yes
check "missing plan exit" "$CODE" 66

# --- Ctrl+C stops a long search: what was found so far, marked partial, exit 130
if [ "$KELVANE_PLATFORM" = linux ]; then
    mkdir -p "$data/slow"
    truncate -s 3G "$data/slow/one.img"; truncate -s 3G "$data/slow/two.img"
    env "${env[@]}" "$KELVANE_EXE" dups "$data/slow" --json >"$SANDBOX/partial.json" 2>"$SANDBOX/partial.err" &
    pid=$!
    sleep 0.5
    kill -INT "$pid"
    wait "$pid"
    check "interrupted exit" "$?" 130
    check "interrupted report is marked partial" "$(jq .partial "$SANDBOX/partial.json")" true
    check_contains "interrupted note" "$(cat "$SANDBOX/partial.err")" "Interrupted"

    # ... and a long clean: what went before the stop, marked partial, the rest untried
    mkdir -p "$SANDBOX/temp/many"
    (cd "$SANDBOX/temp/many" && seq -f "f%g.tmp" 1 200000 | xargs touch)
    env "${env[@]}" "$KELVANE_EXE" clean --category=temp --yes --json >"$SANDBOX/cut.json" 2>"$SANDBOX/cut.err" &
    pid=$!
    # Stopped once removing has begun, not during the scan before it.
    for _ in $(seq 1 400); do
        [ "$(find "$SANDBOX/temp/many" -maxdepth 1 -type f | wc -l)" -lt 200000 ] && break
        sleep 0.05
    done
    kill -INT "$pid"
    wait "$pid"
    check "interrupted clean exit" "$?" 130
    check "interrupted clean is marked partial" "$(jq .partial "$SANDBOX/cut.json")" true
    left=$(find "$SANDBOX/temp/many" -type f | wc -l)
    check "what was not tried is still there and counted" "$(jq '.results.temp.itemsUntried' "$SANDBOX/cut.json")" "$left"

    # ... and a long restore: what came back before the stop, the rest not tried
    mkdir -p "$data/back"
    for i in $(seq 1 600); do printf x >"$data/back/f$i.bin"; done
    plan="$SANDBOX/back-plan.json"
    kv_env "${env[@]}" -- large "$data/back" --min=1 --top=600 "--plan=$plan"
    kv_env "${env[@]}" -- apply "$plan" --yes
    check "the files to restore went to the bin" "$(find "$data/back" -type f | wc -l)" 0
    kv_env "${env[@]}" -- history --module=large --json
    back_run=$(printf '%s' "$OUT" | jq -r '.runs[0].id')
    env "${env[@]}" "$KELVANE_EXE" restore "$back_run" --yes --json >"$SANDBOX/back.json" 2>"$SANDBOX/back.err" &
    pid=$!
    for _ in $(seq 1 400); do
        [ "$(find "$data/back" -type f | wc -l)" -gt 0 ] && break
        sleep 0.02
    done
    kill -INT "$pid"
    wait "$pid"
    check "interrupted restore exit" "$?" 130
    check_contains "interrupted restore note" "$(cat "$SANDBOX/back.err")" "Interrupted"
    back=$(find "$data/back" -type f | wc -l)
    check "what came back is counted" "$(jq '.restored' "$SANDBOX/back.json")" "$back"
    check "the rest is not tried" "$(jq '.notTried' "$SANDBOX/back.json")" "$((600 - back))"
fi

finish
