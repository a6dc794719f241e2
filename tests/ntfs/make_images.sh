#!/usr/bin/env bash
# Makes the NTFS images the file-table tests read, with ntfs-3g: each image
# is made on a sparse file, mounted through FUSE, filled, unmounted, and
# mounted again read-only, so the test can compare the table's reading with
# a walk of the same tree. Beside each image goes the kernel's own listing
# of the mounted tree (find, in the order a walk meets it), which the
# Windows build, reading the images under Wine, compares against instead.
#
#   make_images.sh DIR      make the images in DIR (their mounts stay)
#   make_images.sh --unmount DIR
#
# Where images cannot be made (no FUSE, not root, no ntfs-3g) it writes the
# reason to DIR/SKIP and succeeds, and the tests skip with that reason.
set -euo pipefail

if [ "${1:-}" = "--unmount" ]; then
    for m in "$2"/*.mnt; do
        [ -d "$m" ] && mountpoint -q "$m" && umount "$m"
    done
    exit 0
fi

out="$1"
mkdir -p "$out"
for m in "$out"/*.mnt; do
    [ -d "$m" ] && mountpoint -q "$m" && umount "$m"
done
rm -rf "${out:?}"/*

skip() {
    echo "$1" >"$out/SKIP"
    echo "skipping the NTFS image tests: $1"
    exit 0
}
[ "$(id -u)" -eq 0 ] || skip "making NTFS images needs root (FUSE mounts)"
[ -c /dev/fuse ] || skip "no /dev/fuse: FUSE cannot mount here"
command -v mkntfs >/dev/null && command -v ntfs-3g >/dev/null || skip "ntfs-3g is not installed"
command -v setfattr >/dev/null || skip "setfattr is not installed"

# A reparse point's data as ntfs-3g takes it: tag, length, the target as
# substitute and print names in UTF-16LE (symbolic links carry flags too).
reparse_hex() {
    python3 - "$@" <<'PY'
import struct, sys
tag, target = int(sys.argv[1], 16), sys.argv[2]
sub = target.encode('utf-16-le')
prn = target.replace('\\??\\', '').encode('utf-16-le')
body = struct.pack('<HHHH', 0, len(sub), len(sub), len(prn))
if tag == 0xA000000C:
    body += struct.pack('<I', 0)
body += sub + prn
print('0x' + (struct.pack('<IHH', tag, len(body), 0) + body).hex())
PY
}

fill_nested() {
    local m="$1"
    mkdir -p "$m/a/b/c/d/e/f/g" "$m/empty" "$m/many"
    head -c 70000 /dev/zero >"$m/a/big.bin"
    head -c 3000 /dev/zero >"$m/a/b/mid.bin"
    head -c 5 /dev/zero >"$m/top.bin"
    : >"$m/empty.bin"
    head -c 123 /dev/zero >"$m/a/b/c/d/e/f/g/deep.bin"
    head -c 4096 /dev/zero >"$m/a/b/c/d/e/victim.bin"
    # More than a kept folder holds, with equal sizes around the cut.
    for i in $(seq 1 250); do head -c $((i % 40 * 10 + 1)) /dev/zero >"$m/many/n$i"; done
}

fill_wide() {
    mkdir "$1/wide"
    python3 - "$1/wide" <<'PY'
import sys
for i in range(10000):
    with open('%s/f%05d' % (sys.argv[1], i), 'wb') as f:
        f.write(b'w' * (i % 700))
PY
}

fill_names() {
    local m="$1"
    mkdir -p "$m/中文目录" "$m/emoji 😀"
    head -c 11 /dev/zero >"$m/中文目录/文件.txt"
    head -c 22 /dev/zero >"$m/emoji 😀/𠀀𠀁.bin"
    head -c 33 /dev/zero >"$m/trailing."
    head -c 44 /dev/zero >"$m/dots..."
    head -c 55 /dev/zero >"$m/Ünïcödé ñame"
}

fill_hardlinks() {
    local m="$1"
    mkdir -p "$m/a" "$m/b"
    head -c 9000 /dev/zero >"$m/a/data.bin"
    ln "$m/a/data.bin" "$m/a/again.bin"
    ln "$m/a/data.bin" "$m/b/data.bin"
    head -c 10 /dev/zero >"$m/b/own.bin"
}

fill_sparse() {
    mkdir "$1/s"
    truncate -s 1G "$1/s/sparse.bin"
    printf 'tail' | dd of="$1/s/sparse.bin" bs=1 seek=$((1024 * 1024 * 1024 - 4)) conv=notrunc status=none
}

fill_compressed() {
    mkdir "$1/z"
    # Files made in a folder marked compressed are compressed.
    setfattr -n system.ntfs_attrib_be -v 0x00000800 "$1/z"
    python3 -c "open('$1/z/text.txt', 'w').write('compressible text ' * 20000)"
}

# Fill, delete, refill: the table grows into the holes the deleted files
# left, and a file written into small holes needs more runs than its record
# holds, so its attributes spill into an extension record.
fill_fragmented() {
    python3 - "$1" <<'PY'
import os, sys
root = sys.argv[1]
os.mkdir(root + '/first')
for i in range(1500):
    with open(root + '/first/s%04d' % i, 'w') as f:
        f.write('s' * (i % 300))
def fill(prefix, size):
    made = []
    try:
        while True:
            p = '%s/%s%05d' % (root, prefix, len(made))
            with open(p, 'wb') as f:
                f.write(b'\0' * size)
            made.append(p)
    except OSError:
        if made and os.path.exists(made[-1] if False else p):
            os.remove(p)
    return made
big = fill('fill', 262144)
for p in big[::2]:
    os.remove(p)
os.mkdir(root + '/second')
for i in range(3000):
    try:
        with open(root + '/second/t%04d' % i, 'w') as f:
            f.write('t' * (i % 300))
    except OSError:
        break
small = fill('hole', 4096)
for p in small[::2]:
    os.remove(p)
os.mkdir(root + '/frag')
with open(root + '/frag/spread.bin', 'wb') as f:
    for i in range(len(small) // 2 - 8):
        f.write(bytes([i % 251]) * 4096)
PY
}

fill_links() {
    local m="$1"
    mkdir -p "$m/target/inner" "$m/junction" "$m/in"
    head -c 50000 /dev/zero >"$m/target/inner/payload.bin"
    head -c 7 /dev/zero >"$m/in/own.bin"
    : >"$m/in/symlink"
    setfattr -n system.ntfs_reparse_data -v "$(reparse_hex A000000C '..\target')" "$m/in/symlink"
    setfattr -n system.ntfs_reparse_data -v "$(reparse_hex A0000003 '\??\C:\target')" "$m/junction"
}

# name, image size in MiB, what fills it
cases=(
    "nested 16 fill_nested"
    "wide 32 fill_wide"
    "names 8 fill_names"
    "hardlinks 8 fill_hardlinks"
    "sparse 8 fill_sparse"
    "compressed 8 fill_compressed"
    "fragmented 24 fill_fragmented"
    "links 8 fill_links"
)
for c in "${cases[@]}"; do
    read -r name mib fill <<<"$c"
    img="$out/$name.img"
    mnt="$out/$name.mnt"
    truncate -s "${mib}M" "$img"
    mkntfs -F -f -q "$img" >/dev/null 2>&1
    mkdir -p "$mnt"
    ntfs-3g "$img" "$mnt"
    "$fill" "$mnt"
    umount "$mnt"
    ntfs-3g -o ro "$img" "$mnt"
    (cd "$mnt" && find . -mindepth 1 -printf '%y\t%s\t%i\t%n\t%T@\t%P\n') >"$out/$name.list"
done
echo "made ${#cases[@]} NTFS images in $out"
