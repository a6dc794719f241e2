#!/usr/bin/env bash
# Benchmark (not a test): the temporary-files scan over a generated tree of
# 100,000 files, beside `find DIR -type f -printf '%s\n'` on the same tree.
# Goal: the scan is no slower than find. Both run warm (the tree is walked
# once before timing) and the best of several alternating runs counts.
#
# Usage: bench/junk_scan_bench.sh [path/to/kelvane] [files] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build/linux/kelvane}"
files="${2:-100000}"
runs="${3:-9}"
[ -x "$exe" ] || { echo "build the Linux program first (cmake --build --preset linux)" >&2; exit 2; }

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# 100 folders of 1000 files at two depths, with a spread of sizes; sparse
# files keep generation quick and the disk untouched.
echo "generating $files files in $tree ..."
per_dir=1000
dirs=$(( (files + per_dir - 1) / per_dir ))
for d in $(seq 1 "$dirs"); do
    dir="$tree/d$((d % 10))/sub$d"
    mkdir -p "$dir"
    n=$(( files - (d - 1) * per_dir )); [ "$n" -gt "$per_dir" ] && n=$per_dir
    (cd "$dir" && seq -f "f%g.tmp" 1 "$n" | xargs truncate -s "$(( (d * 37) % 4096 + 1 ))")
done

ms_of() {  # ms_of COMMAND...: wall time of one run in ms
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

scan() { env TEMP="$tree" SystemRoot="$tree/none" "$exe" scan --category=temp --json; }

find "$tree" -type f -printf '%s\n' >/dev/null  # warm the cache

# Both must see the same files before their times mean anything.
find_bytes=$(find "$tree" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
scan_total=$(scan | grep -o '"total":{"items":[0-9]*,"bytes":[0-9]*' )
[ "$scan_total" = "\"total\":{\"items\":$files,\"bytes\":$find_bytes" ] || {
    echo "mismatch: find $files files / $find_bytes bytes, scan $scan_total" >&2; exit 1; }

# Runs alternate, so a neighbour's burst on a shared machine hits both
# sides alike; the best run of each is compared.
find_ms=""; scan_ms=""
for _ in $(seq 1 "$runs"); do
    f=$(ms_of find "$tree" -type f -printf '%s\n')
    k=$(ms_of scan)
    if [ -z "$find_ms" ] || [ "$f" -lt "$find_ms" ]; then find_ms=$f; fi
    if [ -z "$scan_ms" ] || [ "$k" -lt "$scan_ms" ]; then scan_ms=$k; fi
done
printf '%-30s %6d ms\n' "find -type f -printf %s" "$find_ms" "kelvane scan --category=temp" "$scan_ms"
if [ "$scan_ms" -le "$find_ms" ]; then
    echo "goal met: scan ${scan_ms} ms <= find ${find_ms} ms"
else
    echo "goal missed: scan ${scan_ms} ms > find ${find_ms} ms"
    exit 1
fi
