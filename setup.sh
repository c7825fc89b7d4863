#!/usr/bin/env bash
# Installs what is missing, builds, and then runs the program or the tests;
# usage() below lists the commands.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    cat <<EOF
usage: $0 [COMMAND] [ARGS]
Installs the Debian packages that are missing, builds, and then:
  run [orb3d options]   starts build/orb3d (the default command)
  test [--sanitize]     runs the whole test suite (--sanitize: in build-sanitize/
                        with AddressSanitizer and UndefinedBehaviorSanitizer)
  package               builds the .deb into build/ and checks it with lintian
  web                   builds both programs as pages into build-web/
  serve                 serves build-web/ on 127.0.0.1, port 8000 or PORT=N
  fuzz                  builds the fuzz targets with clang into build-fuzz/fuzz/
  help                  prints this text
JOBS=N runs N compile jobs and N tests at once (default: one per core).
Each install is one line saying what and why; VERBOSE=1 shows its output.
EOF
}

what=${1:-run}
shift || true
# Everything is checked before anything is installed or built.
case "$what" in
    run | test | package | web | serve | fuzz) ;;
    help | --help | -h) usage; exit 0 ;;
    *) echo "$0: unknown command '$what'" >&2; usage >&2; exit 2 ;;
esac
jobs=${JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]{0,3}$ ]]; then
    echo "$0: JOBS=$jobs is not a number of jobs from 1 to 9999" >&2
    exit 2
fi

# The web build's pages, on this machine's loopback address only.
if [ "$what" = serve ]; then
    if [ ! -f build-web/orb3d.html ]; then
        echo "$0: there is no web build yet: run ./setup.sh web first" >&2
        exit 1
    fi
    exec node web/serve.js build-web "${PORT:-8000}"
fi

# What each command needs, a group a line: the packages and why.
groups=("g++ cmake make pkg-config libsdl2-dev zlib1g-dev libgtest-dev libbenchmark-dev
         hershey-fonts-data console-setup-linux libassimp-dev libtinyobjloader-dev libstb-dev
         |the compiler, the libraries and the fonts the programs are built from"
        "libxtst-dev libxdamage-dev|the benchmarks type into the real window and watch it change")
# The install test validates the menu entry, renders the manual pages and
# traces the installed program; the set-up's own test serves pages with node;
# the window's tests run it under Xvfb with openbox, read it back through Xlib
# and drive it with xdotool; the package needs dpkg-shlibdeps, file and lintian.
case "$what" in
    test)
        groups+=("desktop-file-utils man-db strace|the install test: the menu entry, the manual pages, the files the programs open"
                 "xvfb openbox xdotool libx11-dev|the window's tests: an X server, a window manager, keys and pointer"
                 "assimp-testmodels|model files made by others for the model tests")
        command -v node >/dev/null || groups+=("nodejs|the set-up's own test serves pages with node")
        ;;
    package) groups+=("dpkg-dev file lintian|the Debian package: its dependencies and its checks") ;;
esac
# The web build: the compiler, node for its tools and tests, the browser for
# the page tests (node's own package may bring npm with it).
if [ "$what" = web ]; then
    groups+=("emscripten|the compiler of the pages" "chromium|the browser of the page tests")
    command -v node >/dev/null || groups+=("nodejs|the web build's tools and tests")
    command -v npm >/dev/null || groups+=("npm|the page tests' browser driver")
fi
if [ "$what" = fuzz ]; then
    groups+=("clang libclang-rt-dev|the fuzzers: clang with libFuzzer and the sanitizers")
fi

# Each step is one line saying what it does and why; its own output is shown
# with VERBOSE=1, and otherwise only when it fails.
step() {
    local what=$1 log
    shift
    echo "setup: $what" >&2
    if [ "${VERBOSE:-0}" != 0 ]; then
        "$@"
        return
    fi
    log=$(mktemp)
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        echo "$0: failed: $what" >&2
        exit 1
    fi
    rm -f "$log"
}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
updated=no
for group in "${groups[@]}"; do
    missing=()
    for p in ${group%%|*}; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || continue
    if [ $updated = no ]; then
        step "updating the package lists" $sudo apt-get update -qq
        updated=yes
    fi
    step "installing ${missing[*]}: ${group#*|}" \
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
done

build=build
# Our own builds treat every warning as an error.
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORB3D_WERROR=ON)
if [ "$what" = test ] && [ "${1:-}" = --sanitize ]; then
    build=build-sanitize
    cmake_args+=(-DORB3D_SANITIZE=ON -DORB3D_BENCH=OFF)
    shift
elif [ "$what" = fuzz ]; then
    build=build-fuzz
    export CC=clang CXX=clang++
    cmake_args+=(-DORB3D_FUZZ=ON -DORB3D_TESTS=OFF -DORB3D_BENCH=OFF)
fi
# A build shows what it compiles and every error, but not the targets it
# found up to date: a build with nothing to do prints nothing.
build_quietly() {
    cmake --build "$@" -j "$jobs" |
        { grep --line-buffered -Ev '^(\[ *[0-9]+%\] Built target |Consolidate compiler generated dependencies of target )' || true; }
}
cmake -S . -B "$build" "${cmake_args[@]}" >/dev/null
# run builds the program it starts (with its importer and window module);
# every other command the whole tree.
if [ "$what" = run ]; then
    build_quietly "$build" --target orb3d
else
    build_quietly "$build"
fi

case "$what" in
    run) exec "$build/orb3d" "$@" ;;
    test) cd "$build" && exec ctest --output-on-failure -j "$jobs" "$@" ;;
    package)
        cd "$build" && rm -f orb3d_*.deb && cpack -G DEB
        lintian --fail-on error orb3d_*.deb ;;
    web)
        # Debian's emscripten finds its JavaScript tools through NODE_PATH; the
        # font generators are the native build's. emcmake names the command it
        # runs on standard error; only cmake's own errors are shown.
        export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
        # The importer library's browser build, which the page's reader
        # worker loads for every format but OBJ; the build checks that it is
        # this version (web/importer_flags.js).
        if [ ! -f build-web/importer/node_modules/assimpjs/dist/assimpjs.wasm ]; then
            mkdir -p build-web/importer
            step "installing assimpjs 0.0.10 into build-web/importer/: the pages' importer of every format but OBJ" \
                npm install --prefix build-web/importer --no-audit --no-fund --no-save assimpjs@0.0.10
        fi
        emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DORB3D_WERROR=ON -DORB3D_TESTS=OFF \
            -DORB3D_BENCH=OFF -DORB3D_NATIVE_BUILD="$PWD/$build" 2>&1 >/dev/null |
            { grep -v '^configure: ' || true; } >&2
        build_quietly build-web
        # The page tests drive the system's chromium; no browser is downloaded.
        # This release still runs on Debian 12's Node.js 18 and drives its
        # Chromium.
        playwright=1.61.1
        tools=build-web/test-tools
        if [ "$(node -p "try { require('./$tools/node_modules/playwright-core/package.json').version } catch (e) { '' }")" != $playwright ]; then
            mkdir -p "$tools"
            step "installing playwright-core $playwright into $tools/: the page tests' browser driver" \
                npm install --prefix "$tools" --no-audit --no-fund --no-save "playwright-core@$playwright"
        fi
        echo "Built build-web/orb3d.html and build-web/orb3d-gallery.html; ./setup.sh serve shows them."
        ;;
    fuzz) ls "$build/fuzz" ;;
esac
