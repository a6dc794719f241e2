# The two virtual categories against the real system: the DNS flush command
# and the Recycle Bin (the freedesktop Trash on Linux, the shell under Wine,
# whose Recycle Bin query fails).
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dns_result() {  # dns_result ITEMS FAILURES-JSON
    printf '"results":{"dns-cache":{"itemsDeleted":%s,"bytesFreed":0,"failures":[%s]}}}' "$1" "$2"
}

if [ "$KELVANE_PLATFORM" = windows ]; then
    # Wine's ipconfig rejects /flushdns and exits 1: a failure, not an error.
    kv clean --category=dns-cache --yes --json
    check "flush exit" "$CODE" 0
    check_contains "flush failure" "$OUT" "$(dns_result 0 '{"path":"dns:cache","outcome":"os-error","reason":"exit=1"}')"

    # SHQueryRecycleBinW fails under Wine: the bin looks empty and is left alone.
    kv scan --category=recycle-bin --json
    check_contains "failed query offers nothing" "$OUT" \
        '"categories":{"recycle-bin":{"items":0,"bytes":0,"humanSize":"0 B","unreadable":0,"samples":[]}}'
    kv clean --category=recycle-bin --yes
    check "nothing cleaned" "$OUT" "---
Total: 0 items, 0 B freed.
"
else
    # resolvectl is found through PATH; stand-ins decide its outcome.
    mkdir -p "$work/ok" "$work/fails" "$work/none"
    printf '#!/bin/sh\nexit 0\n' >"$work/ok/resolvectl"
    printf '#!/bin/sh\necho "Failed to flush caches" >&2\nexit 3\n' >"$work/fails/resolvectl"
    chmod +x "$work/ok/resolvectl" "$work/fails/resolvectl"
    kv_env "PATH=$work/ok" -- clean --category=dns-cache --yes --json
    check_contains "flush succeeds" "$OUT" "$(dns_result 1 '')"
    kv_env "PATH=$work/fails" -- clean --category=dns-cache --yes --json
    check_contains "flush exit code" "$OUT" "$(dns_result 0 '{"path":"dns:cache","outcome":"os-error","reason":"exit=3"}')"
    kv_env "PATH=$work/none" -- clean --category=dns-cache --yes --json
    check "missing tool exit" "$CODE" 0
    check_contains "missing tool" "$OUT" "$(dns_result 0 '{"path":"dns:cache","outcome":"os-error","reason":"No such file or directory"}')"

    trash="$work/xdg/Trash"
    mkdir -p "$trash/files/folder" "$trash/info"
    head -c 1000 /dev/zero >"$trash/files/report.pdf"
    head -c 24 /dev/zero >"$trash/files/folder/inner.txt"
    printf '[Trash Info]\nPath=/home/u/report.pdf\n' >"$trash/info/report.pdf.trashinfo"
    printf '[Trash Info]\nPath=/home/u/folder\n' >"$trash/info/folder.trashinfo"
    XDG_DATA_HOME="$work/xdg" kv scan --category=recycle-bin --json
    check_contains "trash as one item" "$OUT" \
        '"recycle-bin":{"items":1,"bytes":1024,"humanSize":"1.00 KB","unreadable":0,"samples":[{"path":"shell:RecycleBinFolder","size":1024,"isDirectory":false,"isVirtual":true,"noteCode":"junk.note.bin-items","note":"2 items"}]}'
    XDG_DATA_HOME="$work/xdg" kv clean --category=recycle-bin --yes
    check "trash emptied report" "$OUT" "  recycle-bin: 1 item, 1.00 KB freed, 0 failures
---
Total: 1 item, 1.00 KB freed.
"
    check "trash emptied" "$(find "$trash/files" "$trash/info" -mindepth 1 | wc -l)" 0
fi

finish
