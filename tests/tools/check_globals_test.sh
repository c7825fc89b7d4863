#!/usr/bin/env bash
# The check of writable data on small builds of its own: objects compiled
# here where CMake puts a target's (a library's, a program's, the window
# module's, a test's) that hold a declared record, the compiler's own data,
# and what the case adds; WebAssembly objects as a page build has them.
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

# check WHAT WANT_STATUS WANT_TEXT [the case's object in the build [compiler...]] < code
check() {
    local what=$1 want=$2 text=$3 place=${4:-pc/CMakeFiles/orb3d_pc.dir/case.cpp.o}
    shift $(($# < 4 ? $# : 4))
    local cxx=("$@")
    [ ${#cxx[@]} -gt 0 ] || cxx=("$compiler" -fPIC)
    local build=$scratch/build
    rm -rf "$build"
    mkdir -p "$build/CMakeFiles/orb3d_events.dir/events" "$(dirname "$build/$place")"
    "${cxx[@]}" -std=c++20 -O1 -c "$scratch/base.cpp" \
        -o "$build/CMakeFiles/orb3d_events.dir/events/base.cpp.o"
    cat >"$scratch/case.cpp"
    "${cxx[@]}" -std=c++20 -O1 -c "$scratch/case.cpp" -o "$build/$place"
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
check "a stray global, with its target and object" 1 "orb3d_pc(case.cpp.o): counter  [.bss]" <<'EOF'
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
check "a stray global in the window module's objects" 1 "orb3d_sdl(pc/vga.cpp.o): frames" \
    host/CMakeFiles/orb3d_sdl.dir/__/pc/vga.cpp.o <<'EOF'
long frames = 1;
EOF
check "a stray global in a program's own main" 1 "orb3d(orb3d/main.cpp.o): (anonymous namespace)::startOptions" \
    CMakeFiles/orb3d.dir/orb3d/main.cpp.o <<'EOF'
namespace { struct Options { int up = 1; } startOptions; }
int main() { return startOptions.up++; }
EOF
check "the tests' objects are theirs" 0 "only in the declared records" \
    tests/CMakeFiles/test_app.dir/app/probe_test.cpp.o <<'EOF'
int probes = 1;
EOF
check "a test's object that another folder builds" 0 "only in the declared records" \
    web/CMakeFiles/extended_check.dir/__/tests/web/extended_check.cpp.o <<'EOF'
int probes = 1;
EOF
check "a field of a record as a global of its own" 1 "caretPhase" <<'EOF'
int caretPhase;
EOF

# A page build's objects are WebAssembly: its cases through clang's wasm32
# target or emscripten's compiler, whichever is there.
wasm=()
if command -v clang++ >/dev/null &&
    echo 'int x;' | clang++ --target=wasm32 -x c++ -c - -o /dev/null 2>/dev/null; then
    wasm=(clang++ --target=wasm32)
elif command -v em++ >/dev/null; then
    wasm=(em++)
fi
if [ ${#wasm[@]} -eq 0 ]; then
    echo "check_globals: no WebAssembly compiler here, so the page build's cases are left out"
else
    cat >"$scratch/base.cpp" <<'EOF'
struct EventState { int lastKey = 1; } events;
const char* const kNames[] = {"one", "two"};
constexpr int kTable[] = {1, 2, 3};
int Use(int i) { return kTable[i] + kNames[i][0]; }
EOF
    check "a page build's records and constants" 0 "only in the declared records" \
        web/CMakeFiles/orb3d-obj.dir/obj_reader_module.cpp.o "${wasm[@]}" <<'EOF'
namespace pc { struct Machine { int ticks = 0; }; Machine theMachine; }
EOF
    check "a page build's stray global" 1 \
        "orb3d-obj(obj_reader_module.cpp.o): (anonymous namespace)::list  [.bss]" \
        web/CMakeFiles/orb3d-obj.dir/obj_reader_module.cpp.o "${wasm[@]}" <<'EOF'
namespace { char* list; }
char* Last() { return list; }
void Keep(char* p) { list = p; }
EOF
    check "a page build's initialised global" 1 "orb3d_host(web_host.cpp.o): scale  [.data]" \
        host/CMakeFiles/orb3d_host.dir/web_host.cpp.o "${wasm[@]}" <<'EOF'
int scale = 2;
int Scale() { return scale++; }
EOF
fi

status=0
"$source/tools/check_globals.sh" "$scratch/empty" >"$scratch/out" 2>&1 || status=$?
if [ "$status" != 2 ]; then
    echo "FAIL: a directory without objects: status $status, not 2"
    failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "check_globals: all cases pass"
exit $failures
