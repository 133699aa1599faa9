#!/usr/bin/env bash
# The Debian package in a clean Debian 12: a minimal system made by
# debootstrap (variant minbase) from the Debian mirror this machine is
# configured with, in a chroot. The package is installed there with what it
# depends on, cogcalc is started on an Xvfb screen and photographed, every
# caption of the windows is measured with the fonts installed there, and the
# package is purged with what it brought: the system's files are then those
# from before the install.
#
# Needs root and debootstrap; without them, or when the mirror cannot be
# reached, it says so and is skipped (77). The base system's packages and
# the packages the install fetches are kept in a cache folder outside the
# clone (${XDG_CACHE_HOME:-~/.cache}/mechcalc/clean-install), so that only
# the first run downloads them; every run unpacks a fresh system.
#   check_clean_install.sh BUILD_FOLDER OUT_FOLDER CAPTION_FIT
set -uo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
caption_fit=$(realpath "$3")
. "$(dirname "$0")/../common/counted_failures.sh"
skip() {
    echo "SKIPPED: $*"
    exit 77
}
started=$(date +%s)
step() { echo "== $* ($(($(date +%s) - started)) s)"; }

[ "$(id -u)" -eq 0 ] || skip "needs root for debootstrap, chroot and mounts"
# The chroot's mounts in a mount namespace of the test's own: they vanish
# with it, whatever way it ends.
if [ -z "${CLEAN_INSTALL_UNSHARED:-}" ]; then
    command -v unshare >/dev/null || skip "unshare is not installed"
    CLEAN_INSTALL_UNSHARED=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
for tool in debootstrap chroot cpack wget Xvfb xdotool import; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done

# The mirror of the machine's own Debian sources, read now, written nowhere.
mirror=$( (cat /etc/apt/sources.list.d/*.sources 2>/dev/null; echo) | awk '
    /^URIs:/ { uris = $2 } /^Suites:/ { suites = $0 }
    /^$/ { if (uris != "" && suites ~ /bookworm( |$)/ && uris !~ /security/) { print uris; exit }
           uris = ""; suites = "" }')
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }' \
    /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || skip "no Debian 12 (bookworm) mirror is configured in /etc/apt"
timeout 20 wget -q -O /dev/null "$mirror/dists/bookworm/Release" ||
    skip "the configured Debian mirror cannot be reached: no clean install tried"

cache=${XDG_CACHE_HOME:-$HOME/.cache}/mechcalc/clean-install
mkdir -p "$cache/archives/partial"
rm -rf "$out"
mkdir -p "$out"
root=$out/root
display=
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    for mount in tmp/.X11-unix var/cache/apt/archives dev/pts dev proc sys; do
        mountpoint -q "$root/$mount" 2>/dev/null && umount -l "$root/$mount"
    done
    # Never remove through a mount that is still there (/dev, the cache).
    if findmnt -rn -o TARGET | grep -q "^$(realpath -m "$root")/"; then
        echo "mounts remain under $root; it is left as it is"
    else
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT
in_root=(chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
    DEBIAN_FRONTEND=noninteractive)

step "the package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out/deb" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; fail "cpack failed"; finish "clean install"; }
deb=$(ls "$out"/deb/*.deb)

step "a minimal Debian 12 from $mirror"
tarball=$cache/bookworm-minbase.tgz
if [ ! -s "$tarball" ]; then
    timeout 900 debootstrap --variant=minbase --make-tarball="$tarball.new" bookworm \
        "$out/fetch" "$mirror" >"$out/debootstrap-fetch.log" 2>&1 &&
        mv "$tarball.new" "$tarball" ||
        { tail -20 "$out/debootstrap-fetch.log"; skip "debootstrap could not fetch the base system"; }
    rm -rf "$out/fetch"
fi
timeout 900 debootstrap --variant=minbase --unpack-tarball="$tarball" bookworm "$root" "$mirror" \
    >"$out/debootstrap.log" 2>&1 ||
    { tail -20 "$out/debootstrap.log"; fail "debootstrap failed"; finish "clean install"; }
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t sysfs sys "$root/sys"
mount --bind "$cache/archives" "$root/var/cache/apt/archives"
# What the system holds before the install; the purge must bring it back.
listing() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp \
        -o -path ./run -o -path ./root -o -path ./var/cache -o -path ./var/lib/apt \
        -o -path ./var/lib/dpkg -o -path ./var/log -o -path ./etc/ld.so.cache \) -prune \
        -o -print | sort)
}
listing >"$out/before.txt"

step "installing the package"
cp "$deb" "$root/tmp/"
timeout 300 "${in_root[@]}" apt-get update -q >"$out/apt-update.log" 2>&1 ||
    { tail "$out/apt-update.log"; skip "apt-get update in the chroot failed: the mirror went away"; }
if ! timeout 900 "${in_root[@]}" apt-get install -y -q "/tmp/$(basename "$deb")" >"$out/install.log" 2>&1; then
    tail -30 "$out/install.log"
    fail "the package does not install in a clean Debian 12"
    finish "clean install"
fi
for package in fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n; do
    "${in_root[@]}" dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        fail "$package came not with the package"
done
"${in_root[@]}" dpkg-query -L mechcalc >"$out/package-files.txt"

step "cogcalc on an X screen"
for n in $(seq 50 99); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
"${in_root[@]}" sh -c "cd /root && DISPLAY=$display exec cogcalc" >"$out/cogcalc.log" 2>&1 &
cogcalc=$!
window=
for _ in $(seq 150); do
    window=$(DISPLAY=$display xdotool search --name 'Vermala' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.2
done
if [ -z "$window" ]; then
    cat "$out/cogcalc.log"
    fail "the installed cogcalc showed no window"
else
    sleep 1
    DISPLAY=$display import -window root "$out/clean_install_cogcalc.png" ||
        fail "no screenshot"
    echo "screenshot: $out/clean_install_cogcalc.png"
fi
kill "$cogcalc" 2>/dev/null # chroot, env and sh each exec the next: this is cogcalc
wait "$cogcalc" 2>/dev/null

step "the captions, measured with the installed fonts"
cp "$caption_fit" "$root/tmp/caption_fit"
"${in_root[@]}" sh -c "DISPLAY=$display /tmp/caption_fit" >"$out/captions.txt" 2>"$out/captions.log"
cat "$out/captions.txt"
rm -f "$root/tmp/caption_fit"
grep -q '^fonts: DejaVu Sans Condensed$' "$out/captions.txt" ||
    fail "the windows do not use DejaVu Sans Condensed, the face the layout is measured with"
# The same measure on this machine, whose fonts are those the layout is
# made with (scripts/install-deps.sh): a clean install may clip nothing
# more. What both clip is the layout's own and is shown, not hidden.
DISPLAY=$display "$caption_fit" >"$out/captions-here.txt" 2>/dev/null
if ! diff -u "$out/captions-here.txt" "$out/captions.txt" >"$out/captions.diff"; then
    cat "$out/captions.diff"
    fail "the clean install measures the captions otherwise than this machine (- here, + there)"
elif grep -q '^clipped:' "$out/captions.txt"; then
    echo "clipped here and in the clean install alike, by the layout's own widths:"
    grep '^clipped:' "$out/captions.txt"
fi

step "purging the package"
if ! timeout 600 "${in_root[@]}" apt-get purge -y -q --autoremove mechcalc >"$out/purge.log" 2>&1; then
    tail -20 "$out/purge.log"
    fail "the package does not purge"
fi
"${in_root[@]}" dpkg-query -W mechcalc >/dev/null 2>&1 && fail "mechcalc is still known to dpkg after the purge"
while read -r file; do
    [ -d "$root$file" ] || [ ! -e "$root$file" ] || fail "left behind: $file"
done <"$out/package-files.txt"
rm -f "$root/tmp/$(basename "$deb")"
# What Debian's own packages leave on a purge (the backups of the user
# tables, the machine id of D-Bus, systemd's folders) is none of ours.
debian_leaves='^\+\./(etc/(passwd|group|shadow|gshadow)-|etc/machine-id|etc/mtab|var/lib/private|var/lib/systemd/[a-z-]+)$'
diff -u "$out/before.txt" <(listing) | grep -E '^[-+]\./' | grep -vE "$debian_leaves" \
    >"$out/left.diff"
if [ -s "$out/left.diff" ]; then
    echo "files that differ from the clean system (- before, + after the purge):"
    head -40 "$out/left.diff"
    fail "the purge leaves the system otherwise than it found it"
fi

step "done"
finish "clean install"
