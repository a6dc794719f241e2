#!/usr/bin/env bash
# Times the three file-system engines beside their Debian peers on the same
# deterministic, warm trees and prints the ratios against the goals.
#   bench/run_benchmarks.sh            (trees under $KELVANE_BENCH_DIR, default /tmp/kelvane-bench)
# Each figure is the best of $KELVANE_BENCH_RUNS runs (default 5) after a warm-up run,
# so a busy machine costs accuracy in one direction only.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
kelvane_install coreutils findutils time gdu ncdu rmlint fdupes jdupes openssl python3

TREES="${KELVANE_BENCH_DIR:-/tmp/kelvane-bench}"
RUNS="${KELVANE_BENCH_RUNS:-5}"
CORES=$(nproc)

echo "== building the driver"
cmake --preset linux >/dev/null
cmake --build --preset linux --target kelvane_engine_bench -j2 >/dev/null
ENGINE="$PWD/build/linux/bench/kelvane_engine_bench"

echo "== trees in $TREES (generated once, then reused)"
mkdir -p "$TREES"
python3 bench/make_tree.py disk "$TREES/disk" 200000
python3 bench/make_tree.py large "$TREES/large" 45000
python3 bench/make_tree.py dup "$TREES/dup" 600

# best WALL CPU: the shortest wall-clock seconds of the command's runs, and
# the CPU seconds (user + system) of that run; output discarded. CPU time
# shows the work done when other jobs share the cores.
best() {
    local bw="" bc="" s e t c i stats
    stats=$(mktemp)
    "$@" >/dev/null 2>&1 || true  # warm-up: page cache, dentries
    for i in $(seq "$RUNS"); do
        s=$EPOCHREALTIME
        /usr/bin/time -o "$stats" -f "%U %S" "$@" >/dev/null 2>&1 || true
        e=$EPOCHREALTIME
        t=$(awk -v s="$s" -v e="$e" 'BEGIN { printf "%.3f", e - s }')
        c=$(awk '{ printf "%.2f", $1 + $2 }' "$stats")
        if [ -z "$bw" ] || awk -v t="$t" -v b="$bw" 'BEGIN { exit !(t < b) }'; then bw=$t; bc=$c; fi
    done
    rm -f "$stats"
    echo "$bw $bc"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
wall() { echo "${1% *}"; }
cpu() { echo "${1#* }"; }
field() { sed -n "s/.*\\b$1=\\([0-9]*\\).*/\\1/p" <<<"$2"; }
row() { printf '%-34s %8s %8s %7s   %-15s %6s %6s %7s\n' "$@"; }
# compare WHAT OURS PEER GOAL: wall seconds, ratio, goal, then CPU seconds and their ratio
compare() {
    row "$1" "$(wall "$2")" "$(wall "$3")" "$(ratio "$(wall "$2")" "$(wall "$3")")" "$4" \
        "$(cpu "$2")" "$(cpu "$3")" "$(ratio "$(cpu "$2")" "$(cpu "$3")")"
}

echo "== load while measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $CORES cores"
row "measure (wall seconds)" "kelvane" "peer" "ratio" "goal" "cpu" "peer" "ratio"

disk_ours=$(best "$ENGINE" disk "$TREES/disk" 6)
du_t=$(best du -sb "$TREES/disk")
ncdu_t=$(best ncdu -0 -o /dev/null "$TREES/disk")
gdu_t=$(best gdu -n -p -c -s "$TREES/disk")
compare "disk map 200k files vs du -sb" "$disk_ours" "$du_t" "<= 0.80"
compare "disk map 200k files vs ncdu" "$disk_ours" "$ncdu_t" "< 1"
compare "disk map 200k files vs gdu" "$disk_ours" "$gdu_t" "< 1"

large_ours=$(best "$ENGINE" large "$TREES/large" $((100 << 20)))
find_t=$(best find "$TREES/large" -type f -size +100M)
compare "large files 45k files vs find" "$large_ours" "$find_t" "<= 1.00"

dup_ours=$(best "$ENGINE" dup "$TREES/dup")
rmlint_t=$(best rmlint --algorithm=sha1 -T df -o summary:/dev/null "$TREES/dup")
jdupes_t=$(best jdupes -r -q "$TREES/dup")
fdupes_t=$(best fdupes -r -q "$TREES/dup")
# The ideal: every candidate byte through SHA-1 on all cores at OpenSSL's
# single-core rate (bytes per second, from its own speed test).
dup_out=$("$ENGINE" dup "$TREES/dup")
hashed=$(field hashed_bytes "$dup_out")
rate=$(openssl speed -evp sha1 -bytes 65536 -seconds 2 2>/dev/null | awk '/^sha1/ { sub("k", "", $NF); print $NF * 1000 }')
ideal=$(awk -v h="$hashed" -v r="$rate" -v c="$CORES" 'BEGIN { printf "%.3f", h / (r * c) }')
compare "duplicates 600 MB vs rmlint sha1" "$dup_ours" "$rmlint_t" "<= 0.40"
# The ideal's CPU is the same bytes on one core.
compare "duplicates 600 MB vs ideal" "$dup_ours" "$ideal $(awk -v i="$ideal" -v c="$CORES" 'BEGIN { printf "%.2f", i * c }')" "<= 1.30"
compare "duplicates 600 MB vs jdupes" "$dup_ours" "$jdupes_t" "(no full hash)"
compare "duplicates 600 MB vs fdupes" "$dup_ours" "$fdupes_t" "-"
echo "   ($hashed candidate bytes, SHA-1 $(awk -v r="$rate" 'BEGIN { printf "%.2f", r / 1e9 }') GB/s per core)"

disk_rss=$(field rss_added_kib "$("$ENGINE" disk "$TREES/disk" 6)")
index_rss=$(field rss_added_kib "$("$ENGINE" dup "$TREES/disk" 0 100000)")
printf '%-34s %8s %24s\n' "disk map memory, 200k files" "$((disk_rss / 1024)) MiB" "<= 64 MiB" \
    "duplicate index, 100k files" "$((index_rss / 1024)) MiB" "<= 100 MiB"
echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg)"
