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

packages=(g++ cmake make pkg-config libsdl2-dev zlib1g-dev libgtest-dev
          libbenchmark-dev hershey-fonts-data console-setup-linux libassimp-dev
          libtinyobjloader-dev libstb-dev)
# The install test validates the menu entry, renders the manual pages and
# traces the installed program; the set-up's own test serves pages with node;
# the window's tests run it under Xvfb with openbox, read it back through Xlib
# and drive it with xdotool; the package needs dpkg-shlibdeps, file and lintian.
case "$what" in
    test)
        packages+=(desktop-file-utils man-db strace xvfb openbox xdotool libx11-dev
                  assimp-testmodels)
        command -v node >/dev/null || packages+=(nodejs)
        ;;
    package) packages+=(dpkg-dev file lintian) ;;
esac
# The web build: the compiler, node for its tools and tests, the browser for
# the page tests (node's own package may bring npm with it).
if [ "$what" = web ]; then
    packages+=(emscripten chromium)
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
fi
if [ "$what" = fuzz ]; then
    packages+=(clang libclang-rt-dev)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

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
    cmake --build "$1" -j "$jobs" |
        { grep --line-buffered -Ev '^(\[ *[0-9]+%\] Built target |Consolidate compiler generated dependencies of target )' || true; }
}
cmake -S . -B "$build" "${cmake_args[@]}" >/dev/null
build_quietly "$build"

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
            npm install --prefix build-web/importer --no-audit --no-fund --no-save \
                assimpjs@0.0.10 >/dev/null
        fi
        emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DORB3D_WERROR=ON -DORB3D_TESTS=OFF \
            -DORB3D_BENCH=OFF -DORB3D_NATIVE_BUILD="$PWD/$build" 2>&1 >/dev/null |
            { grep -v '^configure: ' || true; } >&2
        build_quietly build-web
        # The page tests drive the system's chromium; no browser is downloaded.
        if [ ! -d build-web/test-tools/node_modules/playwright-core ]; then
            mkdir -p build-web/test-tools
            npm install --prefix build-web/test-tools --no-audit --no-fund --no-save \
                playwright-core@1.66.1 >/dev/null
        fi
        echo "Built build-web/orb3d.html and build-web/orb3d-gallery.html; ./setup.sh serve shows them."
        ;;
    fuzz) ls "$build/fuzz" ;;
esac
