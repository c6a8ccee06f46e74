#!/usr/bin/env bash
# Remakes the README's pictures from the real program under a virtual display:
# the three editors with the first example open, and the game in the preview window.
# Needs: xvfb imagemagick (apt-get install xvfb imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cmake --build build --target karvento_screenshots
program="$PWD/build/program"
work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r examples/beetles "$work/beetles"
mkdir -p docs/images

Xvfb :91 -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=:91

"$program/karvento_screenshots" "$work/beetles/project.prg" docs/images

# The preview: convert, compile, and open the game window at twice the
# phone's size, then photograph it.
"$program/karvento" convert "$work/beetles/project.prg" >/dev/null
javac -encoding Cp1251 -nowarn -cp "$program/midp/midp.jar" -d "$work/beetles/classes" "$work/beetles/src"/*.java
java -cp "$program/midp/midp.jar" karvento.runner.PreviewWindow --classes "$work/beetles/classes" \
    --res "$work/beetles/res" --size 240x320 --scale 2 &
game=$!
sleep 6
import -window root "$work/root.png"
kill "$game" 2>/dev/null || true
# Without a window manager the window has no frame: trim the empty desktop.
convert "$work/root.png" -trim +repage docs/images/preview.png
echo "wrote docs/images/preview.png"
