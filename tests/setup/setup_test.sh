#!/usr/bin/env bash
# Runs a copy of setup.sh with stand-ins for apt-get, cmake and the other tools
# it calls, so nothing is installed or built: a wrong command or JOBS is
# answered at once, a build with nothing to do prints nothing while a failing
# one shows its errors, and serve on a busy port says so in one line.
#
#   setup_test.sh SOURCE_DIR
set -euo pipefail

source=$(realpath "$1")
scratch=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

command -v node >/dev/null || { echo "the serve cases need node (./setup.sh test installs it)" >&2; exit 1; }

tree=$scratch/tree
mkdir -p "$tree/web" "$tree/build" "$tree/build-web" "$scratch/bin"
cp "$source/setup.sh" "$tree/"
cp "$source/web/serve.js" "$tree/web/"
touch "$tree/build-web/orb3d.html"
printf '#!/bin/sh\necho "orb3d $*"\n' >"$tree/build/orb3d"
chmod +x "$tree/build/orb3d"

# Every stand-in writes its call into calls; dpkg-query finds every package
# installed unless STUB_MISSING is set; apt-get talks as much as dpkg does,
# and fails under STUB_APT=failing; cmake's build does what STUB_BUILD says.
calls=$scratch/calls
for tool in sudo cpack lintian ctest emcmake npm; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$calls" >"$scratch/bin/$tool"
done
cat >"$scratch/bin/apt-get" <<STUB
#!/bin/sh
echo "apt-get \$*" >>"$calls"
seq -f 'Unpacking package %g ...' 400
[ "\$STUB_APT" != failing ] || { echo "E: Unable to locate package"; exit 100; }
STUB
cat >"$scratch/bin/dpkg-query" <<STUB
#!/bin/sh
echo "dpkg-query \$*" >>"$calls"
[ -n "\$STUB_MISSING" ] || echo "install ok installed"
STUB
cat >"$scratch/bin/cmake" <<STUB
#!/bin/sh
echo "cmake \$*" >>"$calls"
[ "\$1" = --build ] || exit 0
case "\$STUB_BUILD" in
    nothing)
        echo "Consolidate compiler generated dependencies of target orb3d"
        echo "[ 50%] Built target orb3d_pc"
        echo "[100%] Built target orb3d" ;;
    failing)
        echo "[ 50%] Building CXX object orb3d/CMakeFiles/orb3d.dir/main.cpp.o"
        echo "main.cpp:1:1: error: expected unqualified-id" >&2
        exit 2 ;;
esac
STUB
chmod +x "$scratch/bin"/*

# run_setup ENV... -- ARGS...: the copy's status, standard output and error;
# a server that should have refused to start is ended after a minute.
run_setup() {
    local env=()
    while [ "$1" != -- ]; do env+=("$1"); shift; done
    shift
    : >"$calls"
    status=0
    timeout 60 env PATH="$scratch/bin:$PATH" "${env[@]}" "$tree/setup.sh" "$@" \
        >"$scratch/out" 2>"$scratch/err" || status=$?
    out=$(cat "$scratch/out")
    err=$(cat "$scratch/err")
}

expect() {
    local what=$1 status_wanted=$2
    [ "$status" = "$status_wanted" ] || fail "$what: status $status, not $status_wanted"
}

# A wrong command or JOBS, and help, before anything is installed or built.
for wrong in tset --bogus; do
    run_setup -- "$wrong"
    expect "setup.sh $wrong" 2
    [[ $err == *"unknown command '$wrong'"*"usage:"*" serve "* ]] ||
        fail "setup.sh '$wrong' prints no usage: $err"
    [ -z "$out" ] || fail "setup.sh '$wrong' printed on standard output: $out"
    [ ! -s "$calls" ] || fail "setup.sh '$wrong' ran $(head -1 "$calls")"
done
for help in help --help -h; do
    run_setup -- "$help"
    expect "setup.sh $help" 0
    for command in run test package web serve fuzz JOBS=N; do
        [[ $out == *"$command"* ]] || fail "setup.sh $help does not list $command"
    done
    [ -z "$err" ] || fail "setup.sh $help printed an error: $err"
    [ ! -s "$calls" ] || fail "setup.sh $help ran $(head -1 "$calls")"
done
for jobs in 0 -3 four 2x 12345; do
    run_setup JOBS="$jobs" -- run
    expect "JOBS='$jobs'" 2
    [ "$(wc -l <"$scratch/err")" = 1 ] && [[ $err == *"JOBS=$jobs "* ]] ||
        fail "JOBS='$jobs' is not one line naming it: $err"
    [ ! -s "$calls" ] || fail "JOBS='$jobs' ran $(head -1 "$calls")"
done

# A build with nothing to do: the program's own output only, built with JOBS.
run_setup STUB_BUILD=nothing JOBS=3 -- run --scale=2
expect "run with nothing to build" 0
[ "$out" = "orb3d --scale=2" ] || fail "run with nothing to build printed: $out"
[ -z "$err" ] || fail "run with nothing to build printed an error: $err"
grep -qx 'cmake --build build --target orb3d -j 3' "$calls" ||
    fail "run does not build the program alone with JOBS=3: $(grep -- --build "$calls")"
grep -q '^apt-get' "$calls" && fail "run installed although nothing is missing"
run_setup STUB_BUILD=nothing JOBS=5 -- test -R x
grep -qx 'cmake --build build -j 5' "$calls" ||
    fail "test does not build the whole tree with JOBS=5: $(grep -- --build "$calls")"
grep -qx 'ctest --output-on-failure -j 5 -R x' "$calls" || fail "JOBS=5 is not ctest's: $(cat "$calls")"

# Installing: one line a step, saying what and why, unless VERBOSE is set;
# a failing install shows its output and starts nothing.
run_setup STUB_BUILD=nothing STUB_MISSING=1 -- test
expect "test with packages missing" 0
grep -q '^apt-get .*install.* xvfb ' "$calls" || fail "test installed no xvfb: $(cat "$calls")"
installs=$(grep -c '^apt-get .*install' "$calls")
[ "$(wc -l <"$scratch/err")" = $((installs + 1)) ] && [ -z "$out" ] ||
    fail "$installs installs printed $(wc -l <"$scratch/err") lines, not one each and one for the update: $err$out"
[[ $err == *"installing xvfb openbox "*": the window's tests"* ]] ||
    fail "the window's tests' install says not what and why: $err"
run_setup STUB_BUILD=nothing STUB_MISSING=1 VERBOSE=1 -- run
[[ $out$err == *"Unpacking package 400 ..."* ]] || fail "VERBOSE=1 hides the install's output"
run_setup STUB_BUILD=nothing STUB_MISSING=1 STUB_APT=failing -- run
[ "$status" != 0 ] || fail "a failing install ended with status 0"
[[ $err == *"E: Unable to locate package"*"failed: "* ]] || fail "a failing install hides why: $err"
grep -q '^orb3d' "$scratch/out" && fail "the program started after a failing install"

# A failing build shows what it compiled and the error, and starts nothing.
run_setup STUB_BUILD=failing -- run
expect "run with a failing build" 2
[[ $out == *"Building CXX object"* ]] || fail "a failing build hides its progress: $out"
[[ $err == *"error: expected unqualified-id"* ]] || fail "a failing build hides its error: $err"
grep -q '^orb3d' "$scratch/out" && fail "the program started after a failing build"

# serve on a port that another server holds: one line naming it and PORT=.
node "$tree/web/serve.js" "$tree/build-web" 0 >"$scratch/first" 2>&1 &
server=$!
for _ in $(seq 200); do
    grep -q '^Serving' "$scratch/first" && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
port=$(grep -o '127\.0\.0\.1:[0-9]*' "$scratch/first" | cut -d: -f2)
if [ -z "$port" ] || [ "$port" = 0 ]; then
    fail "the first server did not start: $(cat "$scratch/first")"
else
    run_setup PORT="$port" -- serve
    expect "serve on the busy port $port" 1
    [ "$(wc -l <"$scratch/err")" = 1 ] && [[ $err == *"port $port "*"PORT="* ]] ||
        fail "serve on a busy port is not one line naming the port and PORT=: $err"
    [ -z "$out" ] || fail "serve on a busy port printed: $out"
fi
for port in 65536 http -1; do
    run_setup PORT="$port" -- serve
    expect "serve on PORT=$port" 2
    [ "$(wc -l <"$scratch/err")" = 1 ] && [[ $err == *"'$port'"*"PORT="* ]] ||
        fail "PORT=$port is not one line naming it: $err"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "set-up test passed"
