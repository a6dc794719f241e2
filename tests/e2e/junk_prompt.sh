# The confirmation prompt of "clean", answered through standard input: only
# y or yes (any case, surrounding spaces allowed) goes ahead.
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
if [ "$KELVANE_PLATFORM" = windows ]; then
    temp="$(wine_prefix)/drive_c/kv-e2e-$$-prompt"; temp_text="C:\\kv-e2e-$$-prompt"
else
    temp="$work/temp"; temp_text="$temp"
fi
trap 'rm -rf "$work" "$temp"' EXIT
answer="$work/answer"

plant() {
    mkdir -p "$temp"
    head -c 1024 /dev/zero >"$temp/a.tmp"
    head -c 1024 /dev/zero >"$temp/b.tmp"
}
prompt="Will move 2 item(s) / 2.00 KB to the Recycle Bin.
Proceed? [y/N] "

# Answers that decline; the last one is an empty input (end of input at once).
for input in 'yes please\n' '\n' 'n\n' ''; do
    plant
    printf "$input" >"$answer"
    KV_STDIN="$answer" kv_env "TEMP=$temp_text" -- clean --category=temp
    check "answer '$input' exit" "$CODE" 1
    check "answer '$input' output" "$OUT" "${prompt}Aborted.
"
    check "answer '$input' removes nothing" "$(ls "$temp" | wc -l)" 2
done

for input in ' Y \n' 'YES\n'; do
    plant
    printf "$input" >"$answer"
    KV_STDIN="$answer" kv_env "TEMP=$temp_text" -- clean --category=temp
    check "answer '$input' exit" "$CODE" 0
    check_contains "answer '$input' output" "$OUT" "${prompt}  temp: "
    check "answer '$input' removes the files" "$(ls "$temp" | wc -l)" 0
done

finish
