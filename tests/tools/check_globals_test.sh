#!/usr/bin/env bash
# The check of writable data on small builds of its own: objects compiled
# here into a library (or the window module's objects) that hold a declared
# record, the compiler's own data, and what the case adds.
#   tests/tools/check_globals_test.sh SOURCE_DIR
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
compiler=${CXX:-c++}

# What every case holds and the check lets pass: a record, const tables (one
# of pointers, so relocated), a class with a vtable, a function-local static's
# guard, and <iostream>'s set-up.
cat >"$scratch/base.cpp" <<'EOF'
#include <iostream>
#include <string>
struct EventState { int lastKey = 1; } events;
const char* const kNames[] = {"one", "two"};
constexpr int kTable[] = {1, 2, 3};
struct Shape { virtual ~Shape() = default; virtual int Area() const { return kTable[0]; } };
int Use(const Shape& s) { std::cout << kNames[0]; return s.Area(); }
EOF

# check WHAT WANT_STATUS WANT_TEXT [where the case's object goes] < code
check() {
    local what=$1 want=$2 text=$3 place=${4:-lib}
    local build=$scratch/build
    rm -rf "$build"
    mkdir -p "$build/pc" "$build/host/CMakeFiles/orb3d_sdl.dir"
    "$compiler" -std=c++20 -fPIC -O1 -c "$scratch/base.cpp" -o "$scratch/base.o"
    cat >"$scratch/case.cpp"
    "$compiler" -std=c++20 -fPIC -O1 -c "$scratch/case.cpp" -o "$scratch/case.cpp.o"
    if [ "$place" = module ]; then
        ar rcs "$build/liborb3d_events.a" "$scratch/base.o"
        cp "$scratch/case.cpp.o" "$build/host/CMakeFiles/orb3d_sdl.dir/"
    else
        ar rcs "$build/pc/liborb3d_pc.a" "$scratch/base.o" "$scratch/case.cpp.o"
    fi
    local status=0
    "$source/tools/check_globals.sh" "$build" >"$scratch/out" 2>&1 || status=$?
    if [ "$status" != "$want" ]; then
        echo "FAIL: $what: status $status, not $want: $(cat "$scratch/out")"
        failures=$((failures + 1))
    elif ! grep -qF -- "$text" "$scratch/out"; then
        echo "FAIL: $what: no \"$text\" in: $(cat "$scratch/out")"
        failures=$((failures + 1))
    elif grep -qE 'guard variable|vtable|typeinfo|kNames|kTable|ioinit|  [^ ]*: events ' "$scratch/out"; then
        echo "FAIL: $what: lists what it lets pass: $(cat "$scratch/out")"
        failures=$((failures + 1))
    fi
}

check "records, constants and the compiler's data" 0 "only in the declared records" <<'EOF'
namespace pc { struct Machine { int ticks = 0; }; Machine theMachine; }
EOF
check "a stray global, with its library and object" 1 \
    "pc/liborb3d_pc.a(case.cpp.o): counter  [.bss]" <<'EOF'
int counter;
EOF
check "an initialised one in .data" 1 "pc::(anonymous namespace)::pendingScan  [.data]" <<'EOF'
namespace pc { namespace { int pendingScan = -1; } int Take() { return pendingScan--; } }
EOF
check "a table of pointers that is not const" 1 "kLabels" <<'EOF'
const char* kLabels[] = {"a", "b"};
EOF
check "a function-local static of an inline function" 1 "Screen()::pixels" <<'EOF'
#include <cstdlib>
inline int* Screen() { static int* pixels = static_cast<int*>(std::malloc(4)); return pixels; }
int* Use() { return Screen(); }
EOF
check "thread-local data" 1 "lastError" <<'EOF'
thread_local int lastError = 3;
int Last() { return lastError; }
EOF
check "a stray global in the window module's objects" 1 "orb3d-sdl.so(case.cpp.o): frames" \
    module <<'EOF'
long frames = 1;
EOF
check "a field of a record as a global of its own" 1 "caretPhase" <<'EOF'
int caretPhase;
EOF

status=0
"$source/tools/check_globals.sh" "$scratch/empty" >"$scratch/out" 2>&1 || status=$?
if [ "$status" != 2 ]; then
    echo "FAIL: a directory without libraries: status $status, not 2"
    failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "check_globals: all cases pass"
exit $failures
