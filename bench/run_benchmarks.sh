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

# best CMD... [-- CMD...]: one line "WALL CPU LOAD" per command, in order:
# the shortest wall-clock seconds of its runs, the CPU seconds (user +
# system) of that run, and the one-minute load when the runs began; output
# discarded. CPU time shows the work done when other jobs share the cores.
# kelvane_best_of starts every run itself, after one untimed run of each
# command, and the commands take turns, so a drift in the machine's speed
# slows ours and the peers' alike.
best() {
    local load
    load=$(load1)
    "$BEST_OF" "$RUNS" "$@" | sed "s/\$/ $load/"
}
# measure N CMD... [-- CMD...]: best's lines into the array `took`; stops
# the script unless all N came back.
measure() {
    local n=$1
    shift
    mapfile -t took < <(best "$@")
    if [ "${#took[@]}" -ne "$n" ]; then
        echo "measuring failed: $*" >&2
        exit 1
    fi
}
# search_pair: "SECONDS - LOAD" of the shortest in-process search (the
# driver's search_us) of a first search, which deletes the cache before it
# starts, then of the search after it, which finds that cache; in turns.
search_pair() {
    local first="" again="" us i load
    load=$(load1)
    for i in $(seq "$RUNS"); do
        us=$(field search_us "$("$ENGINE" dup "$DUP" 1 100000 0 "$CACHE" fresh)")
        if [ -z "$first" ] || [ "$us" -lt "$first" ]; then first=$us; fi
        us=$(field search_us "$("$ENGINE" dup "$DUP" 1 100000 0 "$CACHE")")
        if [ -z "$again" ] || [ "$us" -lt "$again" ]; then again=$us; fi
    done
    awk -v us="$first" -v l="$load" 'BEGIN { printf "%.4f - %s\n", us / 1e6, l }'
    awk -v us="$again" -v l="$load" 'BEGIN { printf "%.4f - %s\n", us / 1e6, l }'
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
measure 4 "$ENGINE" disk "$DISK" 6 -- du -sb "$DISK" -- ncdu -0 -o /dev/null "$DISK" -- gdu -n -p -c -s "$DISK"
compare "disk map $DISK_FILES files vs du -sb" "${took[0]}" "${took[1]}" "<= 0.50"
compare "disk map $DISK_FILES files vs ncdu" "${took[0]}" "${took[2]}" "< 1"
compare "disk map $DISK_FILES files vs gdu" "${took[0]}" "${took[3]}" "< 1"

settle "large files"
measure 2 "$ENGINE" large "$LARGE" $((100 << 20)) -- find "$LARGE" -type f -size +100M
compare "large files $LARGE_FILES files vs find" "${took[0]}" "${took[1]}" "<= 1.00"

settle "duplicates"
measure 4 "$ENGINE" dup "$DUP" -- jdupes -r -q "$DUP" -- rmlint --algorithm=sha1 -T df -o summary:/dev/null "$DUP" \
    -- fdupes -r -q "$DUP"
compare "duplicates $DUP_MB MB vs jdupes" "${took[0]}" "${took[1]}" "<= 1.00"
compare "duplicates $DUP_MB MB vs rmlint sha1" "${took[0]}" "${took[2]}" "<= 0.25"
compare "duplicates $DUP_MB MB vs fdupes" "${took[0]}" "${took[3]}" "-"
# A first search deletes the cache and writes it anew; the search after it
# finds that cache. In turns, so every second search follows a first. The
# runs above leave the load near 1.0, so these wait for it like the others.
settle "the cached search"
measure 2 "$ENGINE" dup "$DUP" 1 100000 0 "$CACHE" fresh -- "$ENGINE" dup "$DUP" 1 100000 0 "$CACHE"
compare "duplicates again vs first, cached" "${took[1]}" "${took[0]}" "<= 0.10"
# The same two searches timed inside the process.
mapfile -t took < <(search_pair)
compare "  the search alone, in-process" "${took[1]}" "${took[0]}" "<= 0.10"
dup_out=$("$ENGINE" dup "$DUP")
echo "   ($(field candidates "$dup_out") candidates, $(field digested_bytes "$dup_out") of" \
     "$(field hashed_bytes "$dup_out") candidate bytes read whole)"

disk_rss=$(field rss_added_kib "$("$ENGINE" disk "$DISK" 6)")
index_rss=$(field rss_added_kib "$("$ENGINE" dup "$DISK" 0 $((100000 / SCALE)))")
printf '%-36s %8s %24s\n' "disk map memory, $DISK_FILES files" "$((disk_rss / 1024)) MiB" "<= 17 MiB" \
    "duplicate index, $((100000 / SCALE)) files" "$((index_rss / 1024)) MiB" "<= 100 MiB"
echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg)"
