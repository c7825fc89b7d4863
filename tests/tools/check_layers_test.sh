#!/usr/bin/env bash
# The layer check on a small tree of its own: an include of a folder above or
# beside fails in both include forms; one of a folder below, or of a library,
# passes.
#   tests/tools/check_layers_test.sh SOURCE_DIR
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# The check runs on a copy of the sources as on a clone: no git is asked.
mkdir "$scratch/bin"
printf '#!/bin/sh\necho "git: command not found" >&2\nexit 127\n' >"$scratch/bin/git"
chmod +x "$scratch/bin/git"

# A tree with the real script, a views/, a windows/ and a host header, a build
# tree with sources of its own, and a file (controls/control.h unless the case
# names another) that includes what the case gives.
check() {
    local what=$1 include=$2 want=$3 file=${4:-controls/control.h}
    local tree=$scratch/tree
    rm -rf "$tree"
    mkdir -p "$tree/tools" "$tree/views" "$tree/windows" "$tree/host" "$tree/${file%/*}" \
        "$tree/build/generated"
    touch "$tree/build/CMakeCache.txt" "$tree/build/generated/font.cpp"
    cp "$source/tools/check_layers.sh" "$tree/tools/"
    echo '#pragma once' >"$tree/views/view.h"
    echo '#pragma once' >"$tree/windows/window.h"
    echo '#pragma once' >"$tree/host/host_options.h"
    printf '#pragma once\n#include <vector>\n%s\n' "$include" >"$tree/$file"
    local status=0
    PATH="$scratch/bin:$PATH" "$tree/tools/check_layers.sh" >"$scratch/out" 2>&1 || status=$?
    if [ "$status" != "$want" ]; then
        echo "FAIL: $what ($include): status $status, not $want: $(cat "$scratch/out")"
        failures=$((failures + 1))
    fi
}

check "a folder above, quoted" '#include "windows/window.h"' 1
check "a folder above, in angle brackets" '#include <windows/window.h>' 1
check "a folder above, spaced" '#  include   <windows/window.h>' 1
check "a folder below, quoted" '#include "views/view.h"' 0
check "a folder below, in angle brackets" '#include <views/view.h>' 0
check "a library with a folder" '#include <SDL2/SDL.h>' 0
check "a library's header named like a folder" '#include <windows.h>' 0
check "a host below the toolkit" '#include "host/host_options.h"' 1
check "a host in a program" '#include "host/host_options.h"' 0 orb3d/main.cpp
check "a host in the hosts" '#include "host/host_options.h"' 0 host/sdl_host.h
check "a source folder with no place in the order" '' 1 misc/helper.cpp

[ $failures -eq 0 ] && echo "check_layers: all cases pass"
exit $failures
