#!/usr/bin/env bash
# Runs every test program of a build whole, in one process each, with its tests
# shuffled, so that no test leans on what an earlier one left behind.
#   tools/run_shuffled.sh BUILD_DIR [SEED...]   (no seed: one new seed)
set -euo pipefail
build=$1
shift
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=($((RANDOM * 32768 + RANDOM)))
cd "$build/tests"
status=0
for t in ./test_*; do
    [ -x "$t" ] && [ -f "$t" ] || continue
    for seed in "${seeds[@]}"; do
        if ! "$t" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$t.shuffled.log" 2>&1; then
            echo "FAILED: $t with --gtest_shuffle --gtest_random_seed=$seed" >&2
            grep -E '^\[  FAILED  \]' "$t.shuffled.log" >&2 || tail -20 "$t.shuffled.log" >&2
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "shuffled: every test program passed with seeds ${seeds[*]}"
exit $status
