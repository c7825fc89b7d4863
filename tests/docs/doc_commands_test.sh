#!/usr/bin/env bash
# Runs the commands that README.md and docs/HACKING.md show for a build, so
# that none goes stale: each test filter must run at least one test, each
# ctest name pattern must match one, and the scripted-run examples must run
# and write what they say.
#
#   doc_commands_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$(realpath "$1")
source=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The documents' command lines are indented by four blanks and name build/,
# which is this build here.
ln -s "$build" "$scratch/build"
commands() {
    sed -n 's/^    //p' "$source/README.md" "$source/docs/HACKING.md"
}

checked=0
while IFS= read -r line; do
    checked=$((checked + 1))
    if ! (cd "$scratch" && bash -c "$line") >"$scratch/out" 2>&1; then
        fail "'$line' failed: $(tail -5 "$scratch/out")"
    elif ! grep -qE '^\[  PASSED  \] [1-9][0-9]* tests?\.' "$scratch/out"; then
        fail "'$line' runs no test"
    fi
done < <(commands | grep -E '^build/tests/test_[a-z_]+ .*--gtest_filter=')

while IFS= read -r line; do
    checked=$((checked + 1))
    if ! (cd "$scratch" && bash -c "$line -N") >"$scratch/out" 2>&1; then
        fail "'$line -N' failed: $(tail -5 "$scratch/out")"
    elif ! grep -qE '^Total Tests: [1-9]' "$scratch/out"; then
        fail "'$line' matches no test"
    fi
done < <(commands | grep -E '^ctest --test-dir build .*-R ')

# A script written with printf and run with --script, as HACKING.md shows it.
example=$(commands | grep -A1 -E "^printf '.*' > [a-z]+\.txt$" || true)
if [ "$(printf '%s\n' "$example" | grep -c .)" != 2 ] ||
    [[ $(printf '%s\n' "$example" | tail -1) != "build/orb3d --script="* ]]; then
    fail "HACKING.md shows no printf script followed by its run"
else
    checked=$((checked + 1))
    mkdir "$scratch/hacking"
    ln -s "$build" "$scratch/hacking/build"
    if ! (cd "$scratch/hacking" && bash -c "$example") >"$scratch/out" 2>&1; then
        fail "the scripted run of HACKING.md failed: $(tail -5 "$scratch/out")"
    fi
    for shot in $(printf '%s\n' "$example" | grep -oE 'shot [^\\]+\.png' | cut -d' ' -f2); do
        [ -s "$scratch/hacking/$shot" ] || fail "the scripted run of HACKING.md wrote no $shot"
    done
fi

# The README's example script, the indented block after "Example:".
sed -n '/^Example:$/,/^[^ ]/s/^    //p' "$source/README.md" >"$scratch/example.txt"
if ! grep -q '^key ' "$scratch/example.txt"; then
    fail "README.md shows no example script"
else
    checked=$((checked + 1))
    mkdir "$scratch/readme"
    if ! (cd "$scratch/readme" && "$build/orb3d" --script="$scratch/example.txt") \
        >"$scratch/out" 2>&1; then
        fail "the README's example script failed: $(tail -5 "$scratch/out")"
    fi
    while read -r command file; do
        [ -s "$scratch/readme/$file" ] || fail "the README's example script wrote no $file"
    done < <(grep -E '^(shot|dump) ' "$scratch/example.txt")
fi

if [ "$checked" -lt 3 ]; then
    fail "only $checked documented commands found"
fi
if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "$checked documented commands ran"
