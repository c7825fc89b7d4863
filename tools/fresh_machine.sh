#!/usr/bin/env bash
# Runs the README's commands on a freshly bootstrapped minimal Debian 12, as a
# new user's machine would be: the tree (as git sees it, untracked files that
# are not ignored included) is copied into a `debootstrap --variant=minbase
# bookworm` root, and the set-up, the tests, the page and its tests and the
# package are run there one after the other, each step's result printed with
# its time. Nothing is fetched but the Debian packages (from the mirror this
# machine's apt uses) and the npm packages (from npm's configured registry)
# that the set-up installs.
#
#   sudo tools/fresh_machine.sh [FOLDER]
#
# FOLDER holds the root (kept when FOLDER is given) and each step's log
# (always kept); without it a scratch folder is used. JOBS=N is passed on to
# the set-up. The status is the number of steps that failed.
set -euo pipefail
source=$(realpath "$(dirname "$0")/..")

[ "$(id -u)" -eq 0 ] || { echo "$0: debootstrap and chroot need root" >&2; exit 2; }
command -v debootstrap >/dev/null ||
    { echo "$0: needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }

# The mirror of this machine's own Debian sources, deb822 or one-line form.
mirror=${MIRROR:-$(
    { sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/*.sources
      sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\)[[:space:]]\+bookworm[[:space:]].*/\2/p' \
          /etc/apt/sources.list /etc/apt/sources.list.d/*.list
    } 2>/dev/null | grep -v security | head -1 || true)}
[ -n "$mirror" ] || { echo "$0: no Debian mirror in /etc/apt; give one as MIRROR=URL" >&2; exit 2; }

if [ $# -gt 0 ]; then
    folder=$(realpath -m "$1")
    keep=yes
    mkdir -p "$folder"
else
    folder=$(mktemp -d -t orb3d-fresh.XXXXXX)
    keep=no
fi
root=$folder/root
logs=$folder/logs
[ ! -e "$root" ] || { echo "$0: $root exists already: give a new FOLDER" >&2; exit 2; }
mkdir -p "$logs"

mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -R "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" 2>/dev/null || true
    done
    # Never remove a root that still has anything of this machine mounted in it.
    if [ $keep = no ] && ! grep -q " $root[/ ]" /proc/mounts; then
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT
# mount_in SOURCE PATH OPTIONS...: mounted in the root, taken off at the end;
# what is mounted in the root never reaches this machine's own mounts.
mount_in() {
    mkdir -p "$root$2"
    mount "${@:3}" "$1" "$root$2"
    mounted+=("$root$2")
    mount --make-rslave "$root$2"
}

failed=0
started=$SECONDS
# step NAME COMMAND...: runs the command with its output in logs/N-NAME.log
# and prints one line with the result, the log's end when it failed.
steps=0
step() {
    local name=$1 begin=$SECONDS status=0 log
    shift
    steps=$((steps + 1))
    log=$logs/$(printf '%02d' $steps)-$(printf '%s' "$name" | tr -cs 'a-z0-9' '-').log
    "$@" >"$log" 2>&1 || status=$?
    if [ $status -eq 0 ]; then
        printf '%-34s ok      %4d s\n' "$name" $((SECONDS - begin))
    else
        printf '%-34s FAILED  %4d s (status %d, %s)\n' "$name" $((SECONDS - begin)) $status "$log"
        tail -15 "$log" | sed 's/^/    /'
        failed=$((failed + 1))
    fi
    return $status
}
# in_root COMMAND: a login-less shell in the tree's copy, with a clean
# environment.
in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${JOBS:+JOBS=$JOBS} ${npm_registry:+npm_config_registry=$npm_registry} \
        bash -c "cd /root/orb3d && $1"
}

echo "A fresh Debian 12 in $folder (mirror $mirror)"
step debootstrap debootstrap --variant=minbase bookworm "$root" "$mirror" || exit 1

# The machine's network settings (its name servers, the certificate
# authorities it adds to Debian's, which the root's ca-certificates takes in
# when it is installed), its package sources, its kernel file systems.
cp /etc/resolv.conf "$root/etc/resolv.conf"
if [ -d /usr/local/share/ca-certificates ]; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
rm -f "$root/etc/apt/sources.list"
cp -r /etc/apt/sources.list* "$root/etc/apt/" 2>/dev/null || true
find "$root/etc/apt/sources.list.d" -name '*.disabled*' -delete 2>/dev/null || true
npm_registry=$(npm config get registry 2>/dev/null || true)
mount_in proc /proc -t proc
mount_in sysfs /sys -t sysfs
mount_in /dev /dev --rbind

# What a clone holds, or without git the tree less its builds.
copy_tree() {
    mkdir -p "$root/root/orb3d"
    if git -C "$source" rev-parse 2>/dev/null; then
        (cd "$source" && git ls-files -co --exclude-standard -z) |
            (cd "$source" && tar --null -T - -cf -) | tar -C "$root/root/orb3d" -xf -
    else
        tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . |
            tar -C "$root/root/orb3d" -xf -
    fi
}
step "copy of the tree" copy_tree || exit 1

# The README's commands, in the order a new user meets them.
step "./setup.sh run /?" in_root './setup.sh run /?' || true
step "./setup.sh test" in_root './setup.sh test' || true
step "./setup.sh web" in_root './setup.sh web' &&
    step "node --test tests/web/" in_root 'node --version && node --test tests/web/' || true
step "./setup.sh package" in_root './setup.sh package' &&
    step "apt install ./build/orb3d_*.deb" in_root \
        'apt-get install -y -qq ./build/orb3d_*.deb && cd / && orb3d --version && orb3d /?' || true

echo "$failed step(s) failed, $(((SECONDS - started) / 60)) min in all; logs in $logs"
exit $failed
