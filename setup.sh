#!/usr/bin/env bash
# Installs what is missing, builds, and then runs the program or the tests.
#   ./setup.sh run [orb3d options]   build and start orb3d
#   ./setup.sh test [--sanitize]     build and run the whole test suite
#   ./setup.sh package               build the .deb into build/ and check it with lintian
set -euo pipefail
cd "$(dirname "$0")"

what=${1:-run}
shift || true

packages=(g++ cmake make pkg-config libsdl2-dev zlib1g-dev libgtest-dev libgmock-dev
          libbenchmark-dev hershey-fonts-data console-setup-linux)
# The install test validates the menu entry, renders the manual pages and
# traces the installed program; the package needs dpkg-shlibdeps, file and lintian.
case "$what" in
    test) packages+=(desktop-file-utils man-db strace) ;;
    package) packages+=(dpkg-dev file lintian) ;;
esac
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
fi
cmake -S . -B "$build" "${cmake_args[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"

case "$what" in
    run) exec "$build/orb3d" "$@" ;;
    test) cd "$build" && exec ctest --output-on-failure -j "$(nproc)" "$@" ;;
    package)
        cd "$build" && rm -f orb3d_*.deb && cpack -G DEB
        lintian --fail-on error orb3d_*.deb ;;
    *) echo "usage: $0 run|test|package" >&2; exit 2 ;;
esac
