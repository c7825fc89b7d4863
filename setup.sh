#!/usr/bin/env bash
# Installs what is missing, builds, and then runs the program or the tests.
#   ./setup.sh run [orb3d options]   build and start orb3d
#   ./setup.sh test [--sanitize]     build and run the whole test suite
#   ./setup.sh package               build the .deb into build/ and check it with lintian
#   ./setup.sh web                   build both programs as pages into build-web/
#   ./setup.sh serve                 serve build-web/ on 127.0.0.1 (port 8000, or PORT)
#   ./setup.sh fuzz                  build the fuzz targets with clang into build-fuzz/fuzz
set -euo pipefail
cd "$(dirname "$0")"

what=${1:-run}
shift || true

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
          libtinyobjloader-dev)
# The install test validates the menu entry, renders the manual pages and
# traces the installed program; the package needs dpkg-shlibdeps, file and lintian.
case "$what" in
    test) packages+=(desktop-file-utils man-db strace assimp-testmodels) ;;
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
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "$what" = test ] && [ "${1:-}" = --sanitize ]; then
    build=build-sanitize
    cmake_args+=(-DORB3D_SANITIZE=ON -DORB3D_BENCH=OFF)
    shift
elif [ "$what" = fuzz ]; then
    build=build-fuzz
    export CC=clang CXX=clang++
    cmake_args+=(-DORB3D_FUZZ=ON -DORB3D_TESTS=OFF -DORB3D_BENCH=OFF)
fi
cmake -S . -B "$build" "${cmake_args[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"

case "$what" in
    run) exec "$build/orb3d" "$@" ;;
    test) cd "$build" && exec ctest --output-on-failure -j "$(nproc)" "$@" ;;
    package)
        cd "$build" && rm -f orb3d_*.deb && cpack -G DEB
        lintian --fail-on error orb3d_*.deb ;;
    web)
        # Debian's emscripten finds its JavaScript tools through NODE_PATH; the
        # font generators are the native build's.
        export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
        emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DORB3D_TESTS=OFF \
            -DORB3D_BENCH=OFF -DORB3D_NATIVE_BUILD="$PWD/$build" >/dev/null
        cmake --build build-web -j "$(nproc)"
        # The page tests drive the system's chromium; no browser is downloaded.
        if [ ! -d build-web/test-tools/node_modules/playwright-core ]; then
            mkdir -p build-web/test-tools
            npm install --prefix build-web/test-tools --no-audit --no-fund --no-save \
                playwright-core@1.66.1 >/dev/null
        fi
        echo "Built build-web/orb3d.html and build-web/orb3d-gallery.html; ./setup.sh serve shows them."
        ;;
    fuzz) ls "$build/fuzz" ;;
    *) echo "usage: $0 run|test|package|web|serve|fuzz" >&2; exit 2 ;;
esac
