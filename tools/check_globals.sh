#!/usr/bin/env bash
# Lists the writable data of our libraries (the objects that the built
# objects put in .data or .bss) and fails on any that is not one of the
# declared records: the state the program shares lives there and nowhere
# else (docs/HACKING.md, "Shared state").
#   tools/check_globals.sh [BUILD_DIR]      from the repository root; default build
#
# The libraries are BUILD_DIR/lib*.a, BUILD_DIR/pc/lib*.a, BUILD_DIR/host/lib*.a and the
# objects of the window host module (orb3d-sdl.so), which has copies of its own.
# The section decides, not nm's letter: nm calls .data.rel.ro "d" too, and
# that is where a const table of pointers lies, read-only once relocated.
set -euo pipefail
build=${1:-build}

# The declared records, as nm -C names them.
records=(
    # The toolkit's shared records (docs/ARCHITECTURE.md, "Shared records").
    events menus regions input desktop interrupts session blink
    # The emulated PC: the machine and everything it holds (pc/machine.h).
    pc::theMachine
    # Flags that signal handlers write, which may only be a volatile
    # sig_atomic_t of static storage: DosRunShell's and StopSignals'.
    "pc::(anonymous namespace)::shellTerminated"
    "pc::(anonymous namespace)::stopRequested"
)

# What the compiler and the libraries put there, none of it our state:
#   guard variable for X      the once-flag of a function-local static; X itself is listed
#   vtable, VTT, typeinfo     the compiler's constant class tables (writable sections
#                             only when relocated, read-only after)
#   DW.ref.__gxx_personality_v0  the unwinder's pointer to the personality routine
#   DW.ref._ZTI...               its pointers to the type of a catch clause
#   std::__ioinit, std::ios_base::Init  the stream set-up object <iostream> leaves
#   __gcov*, __llvm_*, __prof*   the coverage build's counters
#   __odr_asan*, __asan_*        AddressSanitizer's markers of our globals
#   std::, __gnu_cxx::           statics of the standard library's templates
#                                (std::_Sp_make_shared_tag::_S_ti()::__tag and the like)
ignored='^(guard variable for |vtable for |VTT for |construction vtable for |typeinfo for |typeinfo name for |DW\.ref\.(__gxx_personality_v0|_ZTI[A-Za-z0-9_]+)$|__gcov|__llvm_|__prof[a-z]*_|__odr_asan|__asan_|std::|__gnu_cxx::)'

declare -A allowed
for name in "${records[@]}"; do
    allowed[$name]=1
done

shopt -s nullglob
libraries=("$build"/lib*.a "$build"/pc/lib*.a "$build"/host/lib*.a)
mapfile -t module < <(find "$build" -path '*/CMakeFiles/orb3d_sdl.dir/*' -name '*.o' 2>/dev/null | sort)
if [ ${#libraries[@]} -eq 0 ]; then
    echo "check_globals: no libraries in $build (build first, or name the build directory)" >&2
    exit 2
fi

# One line a writable object: where|name|section. Archives name their
# members; a name may itself hold "|" (operator|), the other six fields cannot.
writable() {
    local label=$1 file=$2
    nm -C --defined-only -f sysv "$file" | awk -F'|' -v label="$label" '
        function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
        /^Symbols from / {
            member = $0
            if (sub(/^Symbols from [^[]*\[/, "", member)) { sub(/\]:$/, "", member) } else { member = "" }
            next
        }
        NF >= 7 {
            section = trim($NF); type = trim($(NF - 3))
            if (type != "OBJECT" && type != "TLS") next
            if (section !~ /^\.(data|bss|tdata|tbss)(\.|$)/ && section != "*COM*") next
            if (section ~ /^\.data\.rel\.ro(\.|$)/) next
            name = $1
            for (i = 2; i <= NF - 6; ++i) name = name "|" $i
            where = member == "" ? label : label "(" member ")"
            print where "|" trim(name) "|" section
        }'
}

found=()
for lib in "${libraries[@]}"; do
    while IFS= read -r line; do found+=("$line"); done < <(writable "${lib#"$build"/}" "$lib")
done
for object in "${module[@]}"; do
    while IFS= read -r line; do found+=("$line"); done < <(writable "orb3d-sdl.so(${object##*/orb3d_sdl.dir/})" "$object")
done

strays=()
for line in "${found[@]}"; do
    where=${line%%|*} section=${line##*|}
    name=${line#*|}
    name=${name%|*}
    if [[ $name =~ $ignored ]] || [ -n "${allowed[$name]+set}" ]; then
        continue
    fi
    strays+=("  $where: $name  [$section]")
done

if [ ${#strays[@]} -gt 0 ]; then
    echo "check_globals: writable data outside the declared records:" >&2
    printf '%s\n' "${strays[@]}" >&2
    echo "Put it into a record, make it const, or declare a record here and in docs/HACKING.md." >&2
    exit 1
fi
echo "check_globals: writable data only in the declared records"
