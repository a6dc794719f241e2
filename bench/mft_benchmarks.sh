#!/usr/bin/env bash
# Times the disk map read from an NTFS image's file table beside `du -sb` of
# the same tree on the native file system, and how fast the table is read.
#   bench/mft_benchmarks.sh [--force] [--small]
# The benchmark's `disk` tree (bench/make_tree.py) is written twice under
# $KELVANE_BENCH_DIR (default /tmp/kelvane-bench): natively, and into an NTFS
# image through ntfs-3g (both made once, then reused), plus an image of
# 1,000,000 files for the scaling line. Needs root and FUSE for the images.
# Figures are best of $KELVANE_BENCH_RUNS (default 5) after a warm-up, in
# turns, as bench/run_benchmarks.sh takes them; the same load rule applies.
set -euo pipefail
cd "$(dirname "$0")/.."

FORCE=0
SCALE=1
for a in "$@"; do
    case "$a" in
    --force) FORCE=1 ;;
    --small) SCALE=10 ;;
    *) echo "usage: $0 [--force] [--small]" >&2; exit 64 ;;
    esac
done

. scripts/deps.sh
kelvane_install coreutils ntfs-3g python3

TREES="${KELVANE_BENCH_DIR:-/tmp/kelvane-bench}"
RUNS="${KELVANE_BENCH_RUNS:-5}"
SETTLE="${KELVANE_BENCH_SETTLE:-180}"
DISK_FILES=$((200000 / SCALE))
BIG_FILES=$((1000000 / SCALE))

echo "== building the driver"
cmake --preset linux >/dev/null
nice -n 5 cmake --build --preset linux --target kelvane_engine_bench kelvane_best_of -j2 >/dev/null
ENGINE="$PWD/build/linux/bench/kelvane_engine_bench"
BEST_OF="$PWD/build/linux/bench/kelvane_best_of"

# image FILES: an NTFS image holding the disk tree of FILES files, made once.
image() {
    local files=$1 img="$TREES/disk-$1.ntfs"
    if [ ! -f "$img.done" ]; then
        local mnt="$TREES/mnt-$files"
        rm -f "$img"
        # The table takes 1 KiB a record; the files are sparse.
        truncate -s $((files / 1000 * 5 + 256))M "$img"
        mkntfs -F -f -q "$img" >/dev/null 2>&1
        mkdir -p "$mnt"
        ntfs-3g -o big_writes "$img" "$mnt"
        # At the volume's root, which the table's disk map takes for the root.
        python3 bench/make_tree.py disk "$mnt" "$files"
        umount "$mnt"
        touch "$img.done"
    fi
    echo "$img"
}

echo "== trees in $TREES (generated once, then reused)"
mkdir -p "$TREES"
DISK="$TREES/disk-$DISK_FILES"
python3 bench/make_tree.py disk "$DISK" "$DISK_FILES"
IMG=$(image "$DISK_FILES")
BIG=$(image "$BIG_FILES")

load1() { cut -d' ' -f1 /proc/loadavg; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
settle() {
    local waited=0
    while above "$(load1)" 1.0 && [ "$waited" -lt "$SETTLE" ]; do
        sleep 10
        waited=$((waited + 10))
    done
    if above "$(load1)" 1.0; then
        if [ "$FORCE" -eq 0 ]; then
            echo "refusing to measure: load $(load1) is above 1.0 after ${SETTLE} s (--force marks figures)" >&2
            exit 3
        fi
        echo "   (measuring at load $(load1): figures marked *)"
    fi
}
field() { sed -n "s/.*\\b$1=\\([0-9]*\\).*/\\1/p" <<<"$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

echo "== load before measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
settle
load=$(load1)
mapfile -t took < <("$BEST_OF" "$RUNS" "$ENGINE" disk "$IMG" 6 0 mft -- du -sb "$DISK" -- "$ENGINE" disk "$DISK" 6)
ours=$(cut -d' ' -f1 <<<"${took[0]}")
du=$(cut -d' ' -f1 <<<"${took[1]}")
walk=$(cut -d' ' -f1 <<<"${took[2]}")
printf '%-44s %8s %8s %7s   %s\n' "measure (wall seconds, load $load)" "table" "peer" "ratio" "goal" \
    "disk map of the image vs du -sb, $DISK_FILES files" "$ours" "$du" "$(ratio "$ours" "$du")" "<= 0.20" \
    "disk map of the image vs the walk (native)" "$ours" "$walk" "$(ratio "$ours" "$walk")" "-"
# The least of the runs, in turns: one run's figure moves by 0.1-0.2 MiB
# with where the allocator's pieces fall, as much as the two differ.
mft_rss=0 walk_rss=0
for _ in $(seq "$RUNS"); do
    m=$(field rss_added_kib "$("$ENGINE" disk "$IMG" 6 0 mft)")
    w=$(field rss_added_kib "$("$ENGINE" disk "$DISK" 6)")
    { [ "$mft_rss" -eq 0 ] || [ "$m" -lt "$mft_rss" ]; } && mft_rss=$m
    { [ "$walk_rss" -eq 0 ] || [ "$w" -lt "$walk_rss" ]; } && walk_rss=$w
done
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
printf '%-44s %8s %8s %7s   %s\n' "memory: table vs walk, $DISK_FILES files" "$(mib "$mft_rss")" \
    "$(mib "$walk_rss")" "$(ratio "$mft_rss" "$walk_rss")" "<= 1.00 (the walk's)"
# Records per second read and parsed (two threads): the best of the runs, from the driver's
# own clock around reading and parsing the whole table.
for img in "$IMG" "$BIG"; do
    best=0 records=0
    for _ in $(seq "$RUNS"); do
        out=$("$ENGINE" mft "$img")
        rate=$(field records_per_s "$out")
        records=$(field records "$out")
        [ "$rate" -gt "$best" ] && best=$rate
    done
    printf '%-44s %8s records/s\n' "table read, $records records" "$best"
done
echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg)"
