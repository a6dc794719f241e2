# The confirmation prompt of "clean", answered through standard input: only
# y or yes (any case, surrounding spaces allowed) goes ahead. With --json the
# dialogue is on standard error and standard output is one JSON document.
. "$(dirname "$0")/lib.sh"

sandbox
work=$(mktemp -d)
trap 'rm -rf "$work" "$SANDBOX"' EXIT
temp="$SANDBOX/temp"
answer="$work/answer"

plant() {
    mkdir -p "$temp"
    head -c 1024 /dev/zero >"$temp/a.tmp"
    head -c 1024 /dev/zero >"$temp/b.tmp"
}
prompt="Will permanently remove 2 items / 2.00 KB. This cannot be undone.
Proceed? [y/N] "

# Answers that decline; the last one is an empty input (end of input at once).
for input in 'yes please\n' '\n' 'n\n' ''; do
    plant
    printf "$input" >"$answer"
    KV_STDIN="$answer" kv_env "${SANDBOX_ENV[@]}" -- clean --category=temp
    check "answer '$input' exit" "$CODE" 1
    check "answer '$input' output" "$OUT" "${prompt}Aborted.
"
    check "answer '$input' removes nothing" "$(ls "$temp" | wc -l)" 2
done

for input in ' Y \n' 'YES\n'; do
    plant
    printf "$input" >"$answer"
    KV_STDIN="$answer" kv_env "${SANDBOX_ENV[@]}" -- clean --category=temp
    check "answer '$input' exit" "$CODE" 0
    check_contains "answer '$input' output" "$OUT" "${prompt}  temp: "
    check "answer '$input' removes the files" "$(ls "$temp" | wc -l)" 0
done

plant
printf 'y\n' >"$answer"
KV_STDIN="$answer" kv_env "${SANDBOX_ENV[@]}" -- clean --category=temp --json
check "json clean exit" "$CODE" 0
check "json clean dialogue on stderr" "$ERR" "$prompt"
check "json clean stdout is one JSON document" "$(printf '%s' "$OUT" | jq -s 'length' 2>&1)" 1
check "json clean result" "$(printf '%s' "$OUT" | jq -c .results.temp)" \
    '{"itemsDeleted":2,"bytesFreed":2048,"failures":[]}'

plant
printf 'n\n' >"$answer"
KV_STDIN="$answer" kv_env "${SANDBOX_ENV[@]}" -- clean --category=temp --json
check "json decline exit" "$CODE" 1
check "json decline stdout" "$OUT" ""
check "json decline stderr" "$ERR" "${prompt}Aborted.
"

finish
