#!/usr/bin/env bash
# The Debian package: built by CPack from the build folder, its control data
# and contents listed, installed by dpkg into a fresh root of its own, and
# the installed program run from there: --version, and the shipped example
# converted and built for the phone, as a user who installed the package would;
# then a newer package installed over it, whose Java layer and level template
# the next start brings into the user's folder while the user's library object
# and edited template stay.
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

# The newer package the test upgrades to: made from this one with dpkg-deb
# rather than by a second build, since the C++ binary need not differ for what
# is tested and a second CPack round would double the time. Its Java layer
# (each jar gains an entry) and its level template differ.
upgrade="$tmp/upgrade"
dpkg-deb -R "$deb" "$upgrade"
new_version="${version}+upgrade"
sed -i "s/^Version: .*/Version: $new_version/" "$upgrade/DEBIAN/control"
printf '%s\r\n' "$new_version" > "$upgrade/usr/share/karvento/version"
for jar in "$upgrade"/usr/share/karvento/midp/*.jar; do
    python3 - "$jar" <<'PYTHON'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "a") as jar:
    jar.writestr("karvento-upgrade.txt", "the newer Java layer\n")
PYTHON
done
template="$upgrade/usr/share/karvento/draft/Etap0.java"
{ printf '// the newer level template\r\n'; cat "$template"; } > "$tmp/Etap0.java" && cat "$tmp/Etap0.java" > "$template"
(cd "$upgrade" && find usr -type f -exec md5sum {} + > DEBIAN/md5sums)
dpkg-deb --root-owner-group -b "$upgrade" "$tmp/upgrade.deb" > /dev/null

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

# The upgrade. The user adds an object to the library and edits a game
# template in their folder; then the newer package is installed over the first.
data="$HOME/.local/share/karvento"
[ -f "$data/.karvento-shipped.txt" ] || fail "the first start left no record of the copied files"
printf 'my meadow\r\n' > "$data/objects/my-meadow.obf"
printf '// my own shell\r\n' >> "$data/draft/qorn.java"
cp "$data/draft/qorn.java" "$tmp/my-qorn.java"
dpkg --root="$root" --log="$tmp/dpkg.log" --force-depends --force-script-chrootless -i "$tmp/upgrade.deb" > "$tmp/dpkg.out" 2>&1 \
    || { cat "$tmp/dpkg.out"; fail "dpkg -i of the newer package"; }
dpkg --root="$root" -s karvento | grep -qx "Version: $new_version" || fail "dpkg does not list the newer package"

# The first start of the newer package says what it updated, on stderr for
# the command line (the window's status bar shows the same sentence).
maze="$data/examples/maze/project.prg"
"$karvento" convert "$maze" > "$tmp/convert2.out" 2> "$tmp/convert2.err" || { cat "$tmp/convert2.err"; fail "convert after the upgrade"; }
grep -q "Karvento $new_version: обновлены файлы программы" "$tmp/convert2.err" || fail "no word of the update: $(cat "$tmp/convert2.err")"
for updated in midp/midp.jar draft/Etap0.java; do
    grep -q "$updated" "$tmp/convert2.err" || fail "the update does not name $updated: $(cat "$tmp/convert2.err")"
done
grep -q "оставлены как есть: draft/qorn.java" "$tmp/convert2.err" || fail "the kept template is not named: $(cat "$tmp/convert2.err")"
# The new Java layer and template are the ones used...
for jar in "$root"/usr/share/karvento/midp/*.jar; do
    cmp -s "$jar" "$data/midp/$(basename "$jar")" || fail "the user's folder still has the old $(basename "$jar")"
done
cmp -s "$root/usr/share/karvento/draft/Etap0.java" "$data/draft/Etap0.java" || fail "the user's folder still has the old level template"
head -n 1 "$(dirname "$maze")/src/Etap0.java" | grep -q '^// the newer level template' || fail "the conversion used the old level template"
# ...while the user's object and edited template stay, and the conversion
# that used the edited template names it.
grep -q '^my meadow' "$data/objects/my-meadow.obf" || fail "the user's library object was touched"
cmp -s "$tmp/my-qorn.java" "$data/draft/qorn.java" || fail "the user's edited template was replaced"
cmp -s "$tmp/my-qorn.java" "$(dirname "$maze")/src/qorn.java" || fail "the new project did not get the user's template"
grep -q "draft/qorn.java» не совпадает ни с одной версией шаблона" "$tmp/convert2.err" || fail "no notice of the user's template: $(cat "$tmp/convert2.err")"
if command -v ecj > /dev/null && command -v proguard > /dev/null; then
    "$karvento" build "$example" > "$tmp/build2.out" 2> "$tmp/build2.err" || { cat "$tmp/build2.err"; fail "build after the upgrade"; }
fi
# Once per version: the next start has nothing to say.
"$karvento" convert "$maze" > /dev/null 2> "$tmp/convert3.err" || fail "third start"
if grep -q "обновлены файлы программы" "$tmp/convert3.err"; then fail "the update ran again"; fi
echo "debian package: ok ($(du -k "$deb" | cut -f1) KB), upgraded to $new_version"
