#!/usr/bin/env bash
# Runs every test program of a build whole, in one process each, with its tests
# shuffled and the whole run repeated, so that no test leans on what an earlier
# one, or its own first round, left behind.
#   tools/run_shuffled.sh BUILD_DIR [SEED...]   (no seed: one new seed)
# The seeds are printed first; a failure is repeated with the same seed.
set -euo pipefail
build=$1
shift
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=($((RANDOM * 32768 + RANDOM)))
echo "shuffled and repeated with seeds ${seeds[*]}"
cd "$build/tests"
status=0
for t in ./test_*; do
    [ -x "$t" ] && [ -f "$t" ] || continue
    for seed in "${seeds[@]}"; do
        if ! "$t" --gtest_shuffle --gtest_random_seed="$seed" --gtest_repeat=2 --gtest_brief=1 \
            >"$t.shuffled.log" 2>&1; then
            echo "FAILED: $t --gtest_shuffle --gtest_random_seed=$seed --gtest_repeat=2" >&2
            grep -E '^\[  FAILED  \]' "$t.shuffled.log" >&2 || tail -20 "$t.shuffled.log" >&2
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "shuffled: every test program passed twice with seeds ${seeds[*]}"
exit $status
