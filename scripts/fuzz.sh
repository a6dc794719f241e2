#!/usr/bin/env bash
# Runs each libFuzzer target of the linux-asan build for SECONDS (default 20)
# on a working copy of its seed corpus in fuzz/corpus/. Finds are kept in the
# build folder (fuzz-work/ grows the corpus, fuzz-artifacts/ holds crashing
# inputs); a crash fails the run and names its input, which then becomes a
# regular test case. Longer runs: scripts/fuzz.sh 3600 [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
build=build/linux-asan
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(path_guard lnk_reader reg_reader settings_load cli_options uninstall_command history_read ntfs_record)
mkdir -p "$build/fuzz-artifacts"
status=0
for name in "${targets[@]}"; do
    work="$build/fuzz-work/$name"
    mkdir -p "$work"
    cp -n fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
    log="$build/fuzz-artifacts/$name.log"
    if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$name-" \
        "$work" >"$log" 2>&1; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
        echo "fuzz $name: ${runs} executions in ${seconds} s, no crash"
    else
        echo "fuzz $name: FAILED, see $log"
        grep -E 'ERROR|property violated|Test unit written' "$log" | head -5 || true
        status=1
    fi
done
exit $status
