#!/usr/bin/env bash
# An installed copy works like the build: installed into a temporary prefix and
# started with a temporary home, the command line fills the user's program
# folder (the example with its empty src and res) and converts and builds the
# example there, with no window ever opened.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
export HOME="$tmp/home"
mkdir -p "$HOME"
unset XDG_DATA_HOME XDG_CONFIG_HOME KARVENTO_HOME DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
karvento="$tmp/prefix/bin/karvento"

fail() { echo "FAIL: $*" >&2; exit 1; }

# The desktop finds the program, and project files open with it.
grep -q '^Exec=karvento %f$' "$tmp/prefix/share/applications/karvento.desktop" || fail "desktop entry lacks %f"
grep -q 'application/x-karvento-project' "$tmp/prefix/share/mime/packages/karvento.xml" || fail "no MIME type installed"

example="$HOME/.local/share/karvento/examples/beetles/project.prg"
"$karvento" convert "$example" > "$tmp/convert.out" || fail "convert of the installed example"
for folder in src res objects; do
    [ -d "$(dirname "$example")/$folder" ] || fail "the example has no $folder folder"
done
grep -q 'Etap0data.java$' "$tmp/convert.out" || fail "convert wrote no level data: $(cat "$tmp/convert.out")"
[ -f "$HOME/.local/share/karvento/sounds/coin.wav" ] || fail "the user's folder has no sound library"
for list in values objects operators user; do
    [ -f "$HOME/.local/share/karvento/lists/$list.txt" ] || fail "the user's folder has no lists/$list.txt"
done

# A file the user changed in their folder stays when the program starts again.
echo "mine" > "$HOME/.local/share/karvento/objects/my-meadow.obf"
"$karvento" convert "$example" > /dev/null || fail "second convert"
[ "$(cat "$HOME/.local/share/karvento/objects/my-meadow.obf")" = mine ] || fail "the user's file was replaced"

if command -v javac > /dev/null && [ -d "$tmp/prefix/share/karvento/midp" ]; then
    "$karvento" build "$example" > "$tmp/build.out" || fail "build of the installed example"
    ls "$(dirname "$example")"/classes/*.class > /dev/null 2>&1 || fail "build wrote no classes"
else
    echo "javac or the MIDP layer is missing: build not tried"
fi

# A mistyped command gets the usage, exit 2, and no window.
set +e
"$karvento" conver "$example" 2> "$tmp/usage.err"
code=$?
set -e
[ "$code" = 2 ] || fail "mistyped command exited $code"
grep -q 'Использование:' "$tmp/usage.err" || fail "no usage for a mistyped command"
echo "installed copy: ok"
