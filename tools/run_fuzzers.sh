#!/usr/bin/env bash
# Runs every fuzz target of build-fuzz/ (./setup.sh fuzz builds them) side by
# side, as many at a time as there are cores, each on a copy of its seed corpus
# in tests/fuzz/corpus, for SECONDS each. A finding prints the target's log and
# the input, and the run fails.
#   tools/run_fuzzers.sh [SECONDS]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fuzz_one() {
    local target=$1 root=$2 work=$3 seconds=$4
    mkdir -p "$work/$target/corpus" "$work/$target/findings"
    cp "$root/tests/fuzz/corpus/$target/"* "$work/$target/corpus/"
    if ! "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$work/$target/findings/" \
        "$work/$target/corpus" >"$work/$target/log" 2>&1; then
        echo "== $target found a fault:"
        tail -n 60 "$work/$target/log"
        for input in "$work/$target/findings/"*; do
            [ -f "$input" ] || continue
            echo "-- the input, $(basename "$input"), $(stat -c %s "$input") bytes:"
            od -A d -t x1z -v "$input" | head -n 200
        done
        return 1
    fi
    echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target/log" |
        grep -o '[0-9]*$') inputs in $seconds s, nothing found"
}
export -f fuzz_one
ls tests/fuzz/corpus | xargs -P "$(nproc)" -I{} bash -c 'fuzz_one "$@"' _ {} "$root" "$work" "$seconds"
