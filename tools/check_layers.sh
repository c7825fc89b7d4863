#!/usr/bin/env bash
# Checks that every source folder includes only itself and the folders below
# it in the layer order; folders on one line are side by side and include
# none of each other. Tests, benchmarks and tools may include anything.
#   tools/check_layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# From the bottom up. The hosts stand on the emulated PC, yet only the
# programs (the top line) may include them: the toolkit never knows its host.
for_programs_only=host
layers=(
    "pc model"
    "host"
    "events"
    "gfx"
    "views"
    "controls"
    "windows"
    "menus"
    "app"
    "viewer"
    "gallery orb3d web"
)

declare -A rank top
for i in "${!layers[@]}"; do
    for folder in ${layers[$i]}; do
        rank[$folder]=$i
        top[${folder%%/*}]=1
    done
done

# The folder of a file or an include path: host/x.h is in host, pc/host.h
# in pc.
folder_of() {
    local dir=${1%/*}
    [ "$dir" = "$1" ] && dir=.
    echo "$dir"
}

# What a file includes of ours, in either form: every "..." include, and the
# <...> includes whose first folder is one of ours (the source root is on the
# include path, so <windows/window.h> finds ours as "windows/window.h" does).
included_by() {
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$1" |
        while IFS= read -r path; do
            [ -n "${top[${path%%/*}]+set}" ] && [ "${path%%/*}" != "$path" ] && echo "$path"
        done
    return 0
}

status=0
for folder in "${!rank[@]}"; do
    for file in "$folder"/*.h "$folder"/*.cpp; do
        [ -f "$file" ] || continue
        while IFS= read -r included; do
            target=$(folder_of "$included")
            [ "$target" = . ] && continue
            if [ -z "${rank[$target]+set}" ]; then
                echo "$file includes $included from $target/, which is no layer" >&2
                status=1
            elif [ "$target" != "$folder" ] && [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
                echo "$file includes $included: $target/ is not below $folder/" >&2
                status=1
            elif [ "$target" = "$for_programs_only" ] && [ "$folder" != "$target" ] &&
                [ "${rank[$folder]}" -ne $((${#layers[@]} - 1)) ]; then
                echo "$file includes $included: $target/ is for the programs only" >&2
                status=1
            fi
        done < <(included_by "$file")
    done
done

# Every source folder has its place in the order. The tree is walked without
# git, so a copy of the sources is checked as a clone is; build trees (those
# holding a CMakeCache.txt) and hidden folders are no sources.
source_folders() {
    local top
    for top in */; do
        top=${top%/}
        [ -f "$top/CMakeCache.txt" ] && continue
        find "$top" \( -name '.*' -o -name node_modules \) -prune -o \
            -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%h\n'
    done | sort -u
}
for dir in $(source_folders); do
    case $dir in
        tests | tests/* | bench | bench/* | tools | tools/*) continue ;;
    esac
    if [ -z "${rank[$dir]+set}" ]; then
        echo "$dir/ holds sources but has no place in the layer order" >&2
        status=1
    fi
done

[ $status -eq 0 ] && echo "layers: every folder includes only the folders below it"
exit $status
