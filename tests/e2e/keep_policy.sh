# The keep-list from settings.json holds across every module's scan and
# through a hand-edited plan; the machine policy (the stand-in's
# KELVANE_POLICY_FILE) refuses removal when it allows plans only, when it is
# malformed and when others could change it, and turns modules off.
. "$(dirname "$0")/lib.sh"

sandbox
trap 'rm -rf "$SANDBOX"' EXIT
data="$SANDBOX/data"; data_text="$SANDBOX_TEXT${SEP}data"
env=("${SANDBOX_ENV[@]}" "KELVANE_REGISTRY_FILE=$SANDBOX/registry.reg")
tag="KvKeep$$"
startup="$SANDBOX/roaming/Microsoft/Windows/Start Menu/Programs/Startup"
startup_text="$SANDBOX_TEXT${SEP}roaming${SEP}Microsoft${SEP}Windows${SEP}Start Menu${SEP}Programs${SEP}Startup"

mkdir -p "$data/big" "$data/dup/a" "$data/dup/b" "$SANDBOX/programdata/${tag}Kept" "$SANDBOX/programdata/${tag}Left" \
    "$SANDBOX/roaming/Kelvane" "$startup"
truncate -s 200M "$data/big/vault.KDBX" "$data/big/disk.iso"
head -c 2000000 /dev/urandom >"$data/dup/a/db.kdbx"; cp "$data/dup/a/db.kdbx" "$data/dup/b/db.kdbx"
head -c 2000000 /dev/urandom >"$data/dup/a/c.bin"; cp "$data/dup/a/c.bin" "$data/dup/b/c.bin"
head -c 10 /dev/zero >"$SANDBOX/temp/t.kdbx"; head -c 10 /dev/zero >"$SANDBOX/temp/t.tmp"
head -c 10 /dev/zero >"$startup/${tag}Keep.lnk"; head -c 10 /dev/zero >"$startup/${tag}Other.lnk"
# A folder entry written in another case, and one file entry.
kept_folder="$SANDBOX_TEXT${SEP}PROGRAMDATA${SEP}${tag}kept${SEP}"
[ "$KELVANE_PLATFORM" = windows ] || kept_folder="$SANDBOX_TEXT${SEP}programdata${SEP}${tag}Kept${SEP}"
jq -n --arg a '*.kdbx' --arg b "$kept_folder" --arg c "$startup_text${SEP}${tag}Keep.lnk" \
    '{keep_list: [$a, $b, $c]}' >"$SANDBOX/roaming/Kelvane/settings.json"

# Every module's scan leaves the kept items out and says so in its JSON.
# module ; arguments ; what lists the paths ; kept paths held back (residue: the
# kept folder, and the kept shortcut, which the dead-shortcut scan walks too)
while IFS=';' read -r module args paths kept; do
    read -ra argv <<<"$args"
    kv_env "${env[@]}" -- "${argv[@]}" --json
    check "$module exit" "$CODE" 0
    listed=$(printf '%s' "$OUT" | jq -r "$paths")
    check "$module lists no kept item" "$(printf '%s\n' "$listed" | grep -icE "kdbx|${tag}Kept|${tag}Keep\.lnk")" 0
    check "$module lists the rest" "$([ -n "$listed" ] && echo some)" some
    check "$module names what it held back" "$(printf '%s' "$OUT" | jq '[.heldBack[] | select(.reason == "keep-list")] | length')" "$kept"
done <<ROWS
large;large $data_text${SEP}big --min=1M;.items[].path;1
dups;dups $data_text${SEP}dup;.groups[].files[].path;2
junk;scan --category=temp;.categories.temp.samples[].path;1
residue;residue;.items[] | select(.name | startswith("$tag")) | .path;2
startup;startup;.items[] | select(.name | startswith("$tag")) | .location;1
ROWS

# A plan edited by hand to name a kept file: the removal refuses it.
plan="$SANDBOX/large-plan.json"; plan_text="$SANDBOX_TEXT${SEP}large-plan.json"
kv_env "${env[@]}" -- large "$data_text" --min=1M --select=all "--plan=$plan_text"
check "large plan exit" "$CODE" 0
jq --arg p "$data_text${SEP}big${SEP}vault.KDBX" \
    '.entries += [.entries[0] | .path = $p | del(.identity) | del(.modifiedMs)] | .entries |= .[1:]' "$plan" >"$plan.x"
mv "$plan.x" "$plan"
kv_env "${env[@]}" -- apply "$plan_text" --yes --json
check "apply with a kept entry fails it" "$CODE" 2
check "the refusal says why" "$(printf '%s' "$OUT" | jq -c '[.failures[] | [.outcome, .reason]]')" \
    '[["keep-list","On your keep-list, kept"]]'
check "the kept file stays" "$([ -f "$data/big/vault.KDBX" ] && echo there)" there

if [ "$KELVANE_PLATFORM" != windows ]; then
    policy="$SANDBOX/policy.json"
    penv=("${env[@]}" "KELVANE_POLICY_FILE=$policy")
    kv_env "${env[@]}" -- large "$data_text" --min=1M --select=all "--plan=$plan_text"
    # policy | command | exit | words on standard error
    while IFS='|' read -r what text mode args code words; do
        printf '%s' "$text" >"$policy"; chmod "$mode" "$policy"
        read -ra argv <<<"$args"
        kv_env "${penv[@]}" -- "${argv[@]}"
        check "$what: exit" "$CODE" "$code"
        [ -n "$words" ] && check_contains "$what: says why" "$ERR" "$words"
    done <<ROWS
plans only, clean|{"plansOnly": true}|600|clean --yes|77|this computer makes plans only
plans only, apply|{"plansOnly": true}|600|apply $plan_text --yes|77|this computer makes plans only
plans only, a plan is still written|{"plansOnly": true}|600|clean --category=temp --plan=$SANDBOX_TEXT${SEP}p.json|0|
malformed|{"plansOnly": "yes"}|600|clean --yes|77|cannot be read ("plansOnly" is not of the expected type)
not JSON|{plansOnly|600|apply $plan_text --yes|77|cannot be read (not JSON
writable by others|{}|666|clean --yes|77|writable by others than administrators (writable by its group or by others)
module off|{"modulesOff": ["dups"]}|600|dups $data_text|77|this feature is turned off (dups)
ROWS
    check "nothing was removed under the policy" "$(ls "$SANDBOX/temp" "$data/big" | sort | tr '\n' ' ')" \
        " $SANDBOX/data/big: $SANDBOX/temp: disk.iso t.kdbx t.tmp vault.KDBX "
    # The policy's own keep entries hold like the user's, with its own words.
    printf '%s' '{"keep": ["*.iso"]}' >"$policy"; chmod 600 "$policy"
    kv_env "${penv[@]}" -- apply "$plan_text" --yes --json
    check "a policy keep entry refuses the planned file" \
        "$(printf '%s' "$OUT" | jq -c '[.failures[] | [.outcome, .reason]]')" \
        '[["held-by-policy","Managed by your organisation, kept"]]'
fi

finish
