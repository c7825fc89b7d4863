#!/usr/bin/env bash
# Lists the writable data of our code (the objects that the built objects
# put in .data or .bss) and fails on any that is not one of the declared
# records: the state the program shares lives there and nowhere else
# (docs/HACKING.md, "Shared state").
#   tools/check_globals.sh [BUILD_DIR...]   from the repository root; default build
#
# It reads every object the build compiled of our sources but the tests' and
# the benchmarks': the libraries', the programs' own (their main), the
# importer's, the window module's (orb3d-sdl.so, which has copies of its own)
# and the build tools'. A page build (emcmake) is read the same way: its
# objects are WebAssembly, whose data segments llvm-readobj lists.
# The section decides, not nm's letter: nm calls .data.rel.ro "d" too, and
# that is where a const table of pointers lies, read-only once relocated.
set -euo pipefail
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(build)

# The declared records, as c++filt names them.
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
# stb_image_write, compiled into png_writer.cpp, keeps its settings and some
# tables in writable statics of its own (stbi_write_*, stbiw__*), which
# nothing writes; only there.
library_object='\((host/)?png_writer\.cpp\.o\)$'
library_data='^stbiw?_'

declare -A allowed
for name in "${records[@]}"; do
    allowed[$name]=1
done

# The objects of one build, one a line: CMake puts each target's into
# CMakeFiles/TARGET.dir/. The tests' and the benchmarks' are left out, and so
# are those of tests/ built by another folder (the page's extended_check).
objects() {
    find "$1" -path '*/CMakeFiles/*.dir/*' -name '*.o' \
        -not -path "$1/tests/*" -not -path "$1/bench/*" -not -path '*/__/tests/*' | sort
}

# The label of an object: its target and its path inside the target's folder.
label() {
    local rel=${1#*/CMakeFiles/}
    local target=${rel%%.dir/*} object=${rel#*.dir/}
    echo "$target(${object//__\//})"
}

# One line a writable object of an ELF object: where|name|section. A name
# may itself hold "|" (operator|), the other six fields cannot.
writable_elf() {
    local label=$1 file=$2
    nm --defined-only -f sysv "$file" | awk -F'|' -v label="$label" '
        function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
        NF >= 7 {
            section = trim($NF); type = trim($(NF - 3))
            if (type != "OBJECT" && type != "TLS") next
            if (section !~ /^\.(data|bss|tdata|tbss)(\.|$)/ && section != "*COM*") next
            if (section ~ /^\.data\.rel\.ro(\.|$)/) next
            name = $1
            for (i = 2; i <= NF - 6; ++i) name = name "|" $i
            print label "|" trim(name) "|" section
        }'
}

# The same for a WebAssembly object: each data symbol names the index of
# its segment, and the segments (in order) name their sections.
writable_wasm() {
    local label=$1 file=$2
    "$readobj" --sections --symbols "$file" | awk -v label="$label" '
        /^Sections \[/ { part = "sections" }
        /^Symbols \[/ { part = "symbols" }
        part == "sections" && /^ +Segment \{/ { inSegment = 1 }
        part == "sections" && inSegment && /^ +Name: / { segments[count++] = $2; inSegment = 0 }
        part == "symbols" && /^  Symbol \{/ { name = ""; type = "" }
        part == "symbols" && /^    Name: / { name = $2 }
        part == "symbols" && /^    Type: / { type = $2 }
        part == "symbols" && /^    Segment: / && type == "DATA" {
            segment = segments[hex($2)]
            if (segment ~ /^\.(data|bss|tdata|tbss)(\.|$)/ && match(segment, /^\.[a-z]+/)) {
                print label "|" name "|" substr(segment, 1, RLENGTH)
            }
        }
        function hex(s,    n, i) {
            n = 0
            for (i = 3; i <= length(s); ++i) n = n * 16 + index("0123456789abcdef", tolower(substr(s, i, 1))) - 1
            return n
        }'
}

readobj=llvm-readobj
if command -v em-config >/dev/null 2>&1 && [ -x "$(em-config LLVM_ROOT 2>/dev/null)/llvm-readobj" ]; then
    readobj=$(em-config LLVM_ROOT)/llvm-readobj
fi

found=()
for build in "${builds[@]}"; do
    mapfile -t files < <(objects "$build" 2>/dev/null)
    if [ ${#files[@]} -eq 0 ]; then
        echo "check_globals: no objects in $build (build first, or name the build directory)" >&2
        exit 2
    fi
    for file in "${files[@]}"; do
        where="$build: $(label "$file")"
        if [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' ')" = 0061736d ]; then
            if ! command -v "$readobj" >/dev/null 2>&1; then
                echo "check_globals: $file is WebAssembly, and llvm-readobj is not there to read it" >&2
                exit 2
            fi
            lines=$(writable_wasm "$where" "$file")
        else
            lines=$(writable_elf "$where" "$file")
        fi
        [ -z "$lines" ] && continue
        while IFS= read -r line; do found+=("$line"); done < <(printf '%s\n' "$lines" | c++filt)
    done
done

strays=()
for line in "${found[@]}"; do
    where=${line%%|*} section=${line##*|}
    name=${line#*|}
    name=${name%|*}
    if [[ $name =~ $ignored ]] || [ -n "${allowed[$name]+set}" ] ||
        { [[ $where =~ $library_object ]] && [[ $name =~ $library_data ]]; }; then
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
echo "check_globals: writable data only in the declared records (${builds[*]})"
