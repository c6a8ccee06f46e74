#!/usr/bin/env bash
# The Debian package: built by CPack from the build folder, its control data
# and contents listed, installed by dpkg into a fresh root of its own, and
# the installed program run from there: --version, and the shipped example
# converted and built for the phone, as a user who installed the package would.
# Exit 77 (skipped) without root or without dpkg, as on a machine that is no
# Debian build machine.
set -euo pipefail
build="$1"
if [ "$(id -u)" -ne 0 ] || ! command -v dpkg > /dev/null || ! command -v cpack > /dev/null; then
    echo "SKIP: the package test needs root, dpkg and cpack"
    exit 77
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Everything CPack writes, its staging folder included, stays in $tmp.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" > "$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
deb="$tmp/out/karvento_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$tmp/out")"

dpkg-deb -I "$deb" > "$tmp/info"
for dependency in libqt6widgets6 qt6-qpa-plugins openjdk-17-jdk ecj proguard-cli; do
    grep -q "^ Depends:.*\b$dependency\b" "$tmp/info" || fail "the package does not depend on $dependency"
done
dpkg-deb -c "$deb" | awk '{print $6}' > "$tmp/contents"
for file in ./usr/bin/karvento ./usr/share/applications/karvento.desktop \
            ./usr/share/icons/hicolor/scalable/apps/karvento.svg ./usr/share/mime/packages/karvento.xml \
            ./usr/share/karvento/examples/beetles/project.prg ./usr/share/karvento/examples/maze/project.prg \
            ./usr/share/karvento/examples/dodge/project.prg ./usr/share/karvento/examples/README-maze.md \
            ./usr/share/karvento/examples/README-dodge.md ./usr/share/karvento/draft/Etap0.java; do
    grep -qx "$file" "$tmp/contents" || fail "the package lacks $file"
done
# Nothing of the build or of the tests comes along.
if grep -E '/(tests?|build|CMakeFiles)/' "$tmp/contents"; then fail "build or test files in the package"; fi

# A fresh root with an empty dpkg database; its dependencies are the build
# machine's own, so they are not installed there.
root="$tmp/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log="$tmp/dpkg.log" --force-depends --force-script-chrootless -i "$deb" > "$tmp/dpkg.out" 2>&1 \
    || { cat "$tmp/dpkg.out"; fail "dpkg -i"; }
dpkg --root="$root" -s karvento | grep -q '^Status: install ok installed' || fail "dpkg does not list the package as installed"
for dependency in $(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g'); do
    dpkg-query -W -f='${Status}' "$dependency" 2>/dev/null | grep -q "install ok installed" \
        || echo "note: $dependency is not installed on this machine"
done

export HOME="$tmp/home"
mkdir -p "$HOME"
unset XDG_DATA_HOME XDG_CONFIG_HOME KARVENTO_HOME DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
karvento="$root/usr/bin/karvento"
"$karvento" --version | grep -qx "karvento $version" || fail "--version: $("$karvento" --version)"
example="$HOME/.local/share/karvento/examples/beetles/project.prg"
"$karvento" convert "$example" > "$tmp/convert.out" || fail "convert of the installed example"
grep -q 'Etap0data.java$' "$tmp/convert.out" || fail "convert wrote no level data"
if command -v ecj > /dev/null && command -v proguard > /dev/null; then
    "$karvento" build "$example" > "$tmp/build.out" || fail "build of the installed example"
    grep -q '\.jar' "$tmp/build.out" || fail "build wrote no JAR: $(cat "$tmp/build.out")"
else
    echo "ecj or proguard is missing: the phone build not tried"
fi
echo "debian package: ok ($(du -k "$deb" | cut -f1) KB)"
