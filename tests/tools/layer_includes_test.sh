#!/usr/bin/env bash
# The compiler holds the layer order too: a file compiled with a library's
# include path finds the headers of its own folder and of the layers below,
# and no header of a layer above or beside it, in either include form.
#   tests/tools/layer_includes_test.sh COMPILER INCLUDES_DIR
# INCLUDES_DIR/<library> lists the library's include directories, one a line.
set -euo pipefail
compiler=$1
includes=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# Compiles a file holding the include with the library's include path.
check() {
    local library=$1 include=$2 want=$3
    local flags=()
    while IFS= read -r dir; do
        [ -n "$dir" ] && flags+=("-I$dir")
    done <"$includes/$library"
    printf '%s\n' "$include" >"$scratch/probe.cpp"
    local got=compiles
    "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" "$scratch/probe.cpp" \
        >"$scratch/out" 2>&1 || got=fails
    if [ "$got" != "$want" ]; then
        echo "FAIL: $include with $library's include path $got" "$(head -3 "$scratch/out")"
        failures=$((failures + 1))
    fi
}

check orb3d_controls '#include "controls/control.h"' compiles
check orb3d_controls '#include "views/view.h"' compiles
check orb3d_controls '#include <pc/graphics.h>' compiles
check orb3d_controls '#include "windows/window.h"' fails
check orb3d_controls '#include <windows/window.h>' fails
check orb3d_controls '#include "controls/../windows/window.h"' fails
check orb3d_events '#include "gfx/rect.h"' fails
check orb3d_menus '#include "app/application.h"' fails
check orb3d_app '#include "menus/menu_item.h"' compiles
check orb3d_app '#include "viewer/graph_window.h"' fails
check orb3d_viewer '#include "model/model.h"' compiles
check orb3d_viewer '#include "orb3d/graph_application.h"' fails
# host/ is a layer above pc/.
check orb3d_pc '#include "pc/machine.h"' compiles
check orb3d_pc '#include "host/headless_host.h"' fails
check orb3d_host '#include "host/headless_host.h"' compiles
check orb3d_events '#include "host/headless_host.h"' fails
# model/ stands beside pc/.
check orb3d_model '#include "pc/graphics.h"' fails
check orb3d_pc '#include "model/model.h"' fails

[ $failures -eq 0 ] && echo "layer includes: every case as expected"
exit $((failures > 0))
