#!/usr/bin/env bash
# Times the three file-system engines beside their Debian peers on the same
# deterministic, warm trees and prints the ratios against the goals.
#   bench/run_benchmarks.sh [--force] [--small]
# Trees live under $KELVANE_BENCH_DIR (default /tmp/kelvane-bench). Each figure
# is the best of $KELVANE_BENCH_RUNS runs (default 5) after a warm-up run, so a
# busy machine costs accuracy in one direction only; but the parallel engines
# lose their second core to any other job, so before each engine the script
# waits up to $KELVANE_BENCH_SETTLE seconds (default 180) for the one-minute
# load to fall to 1.0 and refuses to measure if it does not. --force measures
# anyway and marks every figure as taken under load. --small uses trees a tenth
# of the size, to try the script out; its figures are not the goals' figures.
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
kelvane_install coreutils findutils gdu ncdu rmlint fdupes jdupes python3

TREES="${KELVANE_BENCH_DIR:-/tmp/kelvane-bench}"
RUNS="${KELVANE_BENCH_RUNS:-5}"
SETTLE="${KELVANE_BENCH_SETTLE:-180}"
CORES=$(nproc)
DISK_FILES=$((200000 / SCALE))
LARGE_FILES=$((45000 / SCALE))
DUP_MB=$((600 / SCALE))

echo "== building the driver"
cmake --preset linux >/dev/null
nice -n 5 cmake --build --preset linux --target kelvane_engine_bench kelvane_best_of -j2 >/dev/null
ENGINE="$PWD/build/linux/bench/kelvane_engine_bench"
BEST_OF="$PWD/build/linux/bench/kelvane_best_of"

echo "== trees in $TREES (generated once, then reused)"
mkdir -p "$TREES"
DISK="$TREES/disk-$DISK_FILES"
LARGE="$TREES/large-$LARGE_FILES"
DUP="$TREES/dup-$DUP_MB"
python3 bench/make_tree.py disk "$DISK" "$DISK_FILES"
python3 bench/make_tree.py large "$LARGE" "$LARGE_FILES"
python3 bench/make_tree.py dup "$DUP" "$DUP_MB"
CACHE="$TREES/hash-cache.bin"

load1() { cut -d' ' -f1 /proc/loadavg; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Waits for the one-minute load to fall to 1.0 (the script's own runs and
# builds included); refuses, or with --force warns, when it does not.
settle() {
    local waited=0
    while above "$(load1)" 1.0 && [ "$waited" -lt "$SETTLE" ]; do
        sleep 10
        waited=$((waited + 10))
    done
    if above "$(load1)" 1.0; then
        if [ "$FORCE" -eq 0 ]; then
            echo "refusing to measure $1: load $(load1) is above 1.0 after ${SETTLE} s" \
                 "(other jobs share the cores; wait, or pass --force to mark figures as loaded)" >&2
            exit 3
        fi
        echo "   (measuring $1 at load $(load1): figures marked *)"
    fi
}

# best CMD...: "WALL CPU LOAD": the shortest wall-clock seconds of the
# command's runs, the CPU seconds (user + system) of that run, and the
# one-minute load when its runs began; output discarded. CPU time shows the
# work done when other jobs share the cores. The runs are timed by the
# driver beside the engine, which starts each one itself: the figures hold
# the command's own process, not a timing tool's.
best() {
    local load
    load=$(load1)
    "$@" >/dev/null 2>&1 || true  # warm-up: page cache, dentries
    echo "$("$BEST_OF" "$RUNS" "$@") $load"
}
# best_search CMD...: the shortest in-process search time (seconds) of the
# duplicate driver's runs, from its search_us field, and the load when its
# runs began: the search itself, without the start of a process around it.
best_search() {
    local b="" us i load
    load=$(load1)
    for i in $(seq "$RUNS"); do
        us=$("$@" | sed -n 's/.*search_us=\([0-9]*\).*/\1/p')
        if [ -z "$b" ] || [ "$us" -lt "$b" ]; then b=$us; fi
    done
    awk -v us="$b" -v l="$load" 'BEGIN { printf "%.4f - %s\n", us / 1e6, l }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
wall() { cut -d' ' -f1 <<<"$1"; }
cpu() { cut -d' ' -f2 <<<"$1"; }
# The higher load of two measurements, starred above 1.0.
loadof() {
    awk -v a="$(cut -d' ' -f3 <<<"$1")" -v b="$(cut -d' ' -f3 <<<"$2")" \
        'BEGIN { m = (a > b) ? a : b; printf "%.2f%s", m, ((m > 1.0) ? "*" : "") }'
}
field() { sed -n "s/.*\\b$1=\\([0-9]*\\).*/\\1/p" <<<"$2"; }
row() { printf '%-36s %8s %8s %7s   %-8s %6s %6s %7s  %6s\n' "$@"; }
# compare WHAT OURS PEER GOAL: wall seconds, ratio, goal, CPU seconds and
# their ratio, and the load the figures were taken at.
compare() {
    row "$1" "$(wall "$2")" "$(wall "$3")" "$(ratio "$(wall "$2")" "$(wall "$3")")" "$4" \
        "$(cpu "$2")" "$(cpu "$3")" "$(ratio "$(cpu "$2")" "$(cpu "$3")")" "$(loadof "$2" "$3")"
}

echo "== load before measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $CORES cores"
row "measure (wall seconds)" "kelvane" "peer" "ratio" "goal" "cpu" "peer" "ratio" "load"

settle "the disk map"
disk_ours=$(best "$ENGINE" disk "$DISK" 6)
du_t=$(best du -sb "$DISK")
ncdu_t=$(best ncdu -0 -o /dev/null "$DISK")
gdu_t=$(best gdu -n -p -c -s "$DISK")
compare "disk map $DISK_FILES files vs du -sb" "$disk_ours" "$du_t" "<= 0.50"
compare "disk map $DISK_FILES files vs ncdu" "$disk_ours" "$ncdu_t" "< 1"
compare "disk map $DISK_FILES files vs gdu" "$disk_ours" "$gdu_t" "< 1"

settle "large files"
large_ours=$(best "$ENGINE" large "$LARGE" $((100 << 20)))
find_t=$(best find "$LARGE" -type f -size +100M)
compare "large files $LARGE_FILES files vs find" "$large_ours" "$find_t" "<= 1.00"

settle "duplicates"
dup_ours=$(best "$ENGINE" dup "$DUP")
jdupes_t=$(best jdupes -r -q "$DUP")
rmlint_t=$(best rmlint --algorithm=sha1 -T df -o summary:/dev/null "$DUP")
fdupes_t=$(best fdupes -r -q "$DUP")
# A first search writes the cache it starts without; a second finds it.
dup_first=$(best "$ENGINE" dup "$DUP" 1 100000 0 "$CACHE" fresh)
"$ENGINE" dup "$DUP" 1 100000 0 "$CACHE" fresh >/dev/null
dup_again=$(best "$ENGINE" dup "$DUP" 1 100000 0 "$CACHE")
compare "duplicates $DUP_MB MB vs jdupes" "$dup_ours" "$jdupes_t" "<= 1.00"
compare "duplicates $DUP_MB MB vs rmlint sha1" "$dup_ours" "$rmlint_t" "<= 0.25"
compare "duplicates $DUP_MB MB vs fdupes" "$dup_ours" "$fdupes_t" "-"
compare "duplicates again vs first, cached" "$dup_again" "$dup_first" "<= 0.10"
# The same two searches timed inside the process: "fresh" deletes the cache
# before each run, so every first search starts without one.
search_first=$(best_search "$ENGINE" dup "$DUP" 1 100000 0 "$CACHE" fresh)
"$ENGINE" dup "$DUP" 1 100000 0 "$CACHE" fresh >/dev/null
search_again=$(best_search "$ENGINE" dup "$DUP" 1 100000 0 "$CACHE")
compare "  the search alone, in-process" "$search_again" "$search_first" "<= 0.10"
dup_out=$("$ENGINE" dup "$DUP")
echo "   ($(field candidates "$dup_out") candidates, $(field digested_bytes "$dup_out") of" \
     "$(field hashed_bytes "$dup_out") candidate bytes read whole)"

disk_rss=$(field rss_added_kib "$("$ENGINE" disk "$DISK" 6)")
index_rss=$(field rss_added_kib "$("$ENGINE" dup "$DISK" 0 $((100000 / SCALE)))")
printf '%-36s %8s %24s\n' "disk map memory, $DISK_FILES files" "$((disk_rss / 1024)) MiB" "<= 17 MiB" \
    "duplicate index, $((100000 / SCALE)) files" "$((index_rss / 1024)) MiB" "<= 100 MiB"
echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg)"
