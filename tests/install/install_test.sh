#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the result from outside
# the source and build trees: every installed file is there, the installed
# programs draw the same screens as the built ones and open nothing in either
# tree, the manual pages render and the menu entry validates.
#
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail

cmake=$1
build=$(realpath "$2")
source=$(realpath "$3")
scratch=$(realpath "$(mktemp -d)")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

case "$scratch/" in
    "$source"/* | "$build"/*)
        echo "the scratch directory $scratch lies inside the trees; set TMPDIR elsewhere" >&2
        exit 1
        ;;
esac

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for file in bin/orb3d bin/orb3d-gallery share/applications/orb3d.desktop \
    share/man/man6/orb3d.6 share/man/man6/orb3d-gallery.6 share/doc/orb3d/copyright; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/orb3d" ] || fail "bin/orb3d is not executable"
[ -s "$prefix/lib/orb3d/modules/orb3d-sdl.so" ] ||
    fail "lib/orb3d/modules/orb3d-sdl.so is not installed"

# The lines of a trace that name a file of the source or build tree. A
# coverage build's programs write their counts (.gcda) beside the objects in
# the build tree wherever they run; those are no files the program uses.
in_trees() {
    grep -F -e "\"$source" -e "\"$build" "$1" | grep -v -F '.gcda"'
}

# The installed program loads its window host from the installed tree: with
# a display that cannot be reached it gets as far as SDL's own answer.
(cd "$scratch" && env -i PATH=/usr/bin:/bin HOME="$scratch" DISPLAY=:4711 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -e trace=openat -o "$scratch/sdl.trace" \
    "$prefix/bin/orb3d" --video=sdl </dev/null >"$scratch/sdl.out" 2>&1) && status=0 || status=$?
[ "$status" = 1 ] || fail "installed orb3d --video=sdl without a display ended with $status"
grep -qF "no display for the window" "$scratch/sdl.out" ||
    fail "installed orb3d did not load its window host: $(cat "$scratch/sdl.out")"
grep -qF "\"$prefix/bin/../lib/orb3d/modules/orb3d-sdl.so\"" "$scratch/sdl.trace" ||
    fail "installed orb3d did not open lib/orb3d/modules/orb3d-sdl.so"
if in_trees "$scratch/sdl.trace" >"$scratch/sdl.tree"; then
    fail "installed orb3d --video=sdl looks into the trees: $(head -3 "$scratch/sdl.tree")"
fi
[ -x "$prefix/lib/orb3d/orb3d-import" ] || fail "lib/orb3d/orb3d-import is not installed"

# Only the importer links the importer library; the programs start without it.
for program in bin/orb3d bin/orb3d-gallery; do
    if readelf -d "$prefix/$program" | grep -F NEEDED | grep -q libassimp; then
        fail "$program links libassimp"
    fi
done
readelf -d "$prefix/lib/orb3d/orb3d-import" | grep -F NEEDED | grep -q libassimp ||
    fail "orb3d-import does not link libassimp"

# An icon is a PNG whose header gives the size its folder names.
for size in 48 64 128; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/orb3d.png
    if [ ! -s "$icon" ]; then
        fail "no $size x $size icon"
        continue
    fi
    signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
    read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$icon")
    width=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
    height=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
    [ "$signature" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
    [ "$width x $height" = "$size x $size" ] || fail "$icon is $width x $height, not $size x $size"
done

# The licence texts name the sources of the generated fonts and of the
# libraries compiled in.
for notice in "A. V. Hershey" "James Hurt" "Lat15-VGA8" "public domain" "Syoyo Fujita" \
    "stb_image_write"; do
    grep -qF "$notice" "$prefix/share/doc/orb3d/copyright" || fail "copyright lacks '$notice'"
done

# Each program runs the same script twice, built and installed, each from an
# empty directory of its own; the installed run is traced for every file it
# names. Leak checking does not work under ptrace.
run_env=(env -i PATH=/usr/bin:/bin HOME="$scratch" LANG=C.UTF-8
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}")
compare_runs() {
    local program=$1 script=$2 option=${3:-}
    local here=$scratch/$program${option:+-model}
    mkdir -p "$here/built" "$here/installed"
    printf '%s\n' "$script" >"$here/script.txt"
    (cd "$here/built" && "${run_env[@]}" "$build/$program" ${option:+"$option"} --script="$here/script.txt" \
        >"$here/built.out" 2>&1) || fail "$program from the build tree failed"
    (cd "$here/installed" && "${run_env[@]}" strace -f -qq -e trace=%file,%process \
        -o "$here/trace" "$prefix/bin/$program" ${option:+"$option"} --script="$here/script.txt" \
        >"$here/installed.out" 2>&1) || fail "installed $program failed: $(cat "$here/installed.out")"
    [ -s "$here/built/screen.raw" ] || fail "$program from the build tree wrote no dump"
    [ "$(stat -c %s "$here/installed/screen.raw" 2>/dev/null)" = 307200 ] ||
        fail "installed $program wrote no full dump"
    cmp -s "$here/built/screen.raw" "$here/installed/screen.raw" ||
        fail "installed $program draws another screen than the built one"
    grep -q "OK, Exited" "$here/installed.out" || fail "installed $program did not end normally"
    if in_trees "$here/trace" >"$here/tree"; then
        fail "installed $program looks into the trees: $(head -3 "$here/tree")"
    fi
}

# A graph window with the picture turned, the message box's text, the menu
# bar and an open pull-down: both fonts and the viewer's drawing.
compare_runs orb3d "key Alt+G
key N
tick 2
key Enter
key Left
key Up
key Alt+R
tick 1
dump screen.raw"
# A model that only the importer reads, named from the empty directory: the
# installed program finds its installed importer.
cp /usr/share/assimp/models/STL/Wuson.stl "$scratch/Wuson.stl"
compare_runs orb3d "key Alt+G
key N
tick 2
key Enter
tick 1
dump screen.raw" "--model=$scratch/Wuson.stl"
grep -qF "execve(\"$prefix/bin/../lib/orb3d/orb3d-import\"" "$scratch/orb3d-model/trace" ||
    fail "the installed orb3d did not start the installed importer"
compare_runs orb3d-gallery "tick 2
key Tab
dump screen.raw"

# The manual pages render without a warning and hold their sections.
for page in orb3d orb3d-gallery; do
    if ! MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/$page.6" \
        >"$scratch/$page.txt" 2>"$scratch/$page.err" || [ -s "$scratch/$page.err" ]; then
        fail "man -l $page.6: $(cat "$scratch/$page.err")"
    fi
done
for section in SYNOPSIS OPTIONS KEYS "SCRIPTED RUNS" "EXIT STATUS" FILES SMALL.STF RADUVO.ROZ \
    /NOMOUSE --script=FILE --scale=N 144; do
    grep -qF -- "$section" "$scratch/orb3d.txt" || fail "the manual page lacks '$section'"
done

# The menu entry validates without a hint (two main categories would show it
# twice), starts the installed program in a window and is filed under Graphics.
entry=$prefix/share/applications/orb3d.desktop
if ! desktop-file-validate "$entry" >"$scratch/validate" 2>&1 ||
    grep -qE "error:|warning:|hint:" "$scratch/validate"; then
    fail "desktop-file-validate: $(cat "$scratch/validate")"
fi
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line names no installed program"
[[ " $exec_line " == *" --video=sdl "* ]] || fail "Exec=$exec_line does not ask for the window"
grep -qE '^Categories=(.*;)?Graphics;' "$entry" || fail "the entry is not under Graphics"
grep -qx 'Icon=orb3d' "$entry" || fail "the entry does not name the orb3d icon"
# A file manager offers it for model files and hands it the file.
grep -qE '^MimeType=(.*;)?model/obj;(.*;)?model/stl;' "$entry" || fail "the entry opens no model types"
[[ " $exec_line " == *" --model=%f "* ]] || fail "Exec=$exec_line does not take the file"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install test passed"
