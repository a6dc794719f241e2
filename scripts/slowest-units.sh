#!/usr/bin/env bash
# The slowest steps of the last build in each build folder given (default:
# every preset's), from ninja's own log: compile seconds a step, the slowest
# first, and the sum of all steps (about core-seconds on a loaded machine).
# Usage: scripts/slowest-units.sh [count] [build-folder...]
set -euo pipefail
cd "$(dirname "$0")/.."
count="${1:-10}"
shift || true
dirs=("$@")
[ ${#dirs[@]} -gt 0 ] || dirs=(build/linux build/linux-asan build/windows)
for dir in "${dirs[@]}"; do
    log="$dir/.ninja_log"
    [ -f "$log" ] || continue
    # A step rebuilt later appears again; its last line counts.
    awk -F'\t' 'NR > 1 { t[$4] = ($2 - $1) / 1000 } END {
        s = 0; n = 0; for (k in t) { s += t[k]; n++ }
        printf "== %s: %d steps, %.0f s in all\n", dir, n, s
        for (k in t) printf "%8.1f s  %s\n", t[k], k }' dir="$dir" "$log" |
        { IFS= read -r head; echo "$head"; sort -rn | head -n "$count"; }
done
