#!/bin/sh
# Generates the catalogue project, then converts, compiles and plays it as the
# example projects are played (run_example.sh), with the checks of this folder.
#
# Usage: run_pipeline.sh GENERATOR KARVENTO PROGRAM_DIR DRAFT_DIR CHECK_DIR RUN_EXAMPLE WORK_DIR
#   PROGRAM_DIR supplies midp/midp.jar; the conversion gets a program folder of
#   its own in WORK_DIR with the templates of DRAFT_DIR and the generated objects.
# Exit 77 (skipped) when no Java compiler is found.
set -eu
generator=$1; karvento=$2; program=$3; draft=$4; checks=$5; run_example=$6; work=$7

JAVAC=${JAVAC:-$(command -v javac || true)}
if [ -z "$JAVAC" ] || [ ! -x "$JAVAC" ]; then
    echo "No Java compiler: the catalogue project is not played."
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/program"
cp -R "$draft" "$work/program/draft"
ln -s "$program/midp" "$work/program/midp"

if ! "$generator" "$work/program" "$work/generated" "$work/events" >"$work/rows.txt" 2>"$work/generator.err"; then
    echo "FAIL: the catalogue project was not made:"
    cat "$work/generator.err"
    exit 1
fi

status=0
sh "$run_example" "$karvento" "$work/program" "$work/generated" "$checks" "$work/run" || status=$?
if [ "$status" -eq 1 ] && [ -f "$work/run/javac.out" ] && [ -s "$work/run/javac.out" ]; then
    # Name the catalogue entry behind each line the compiler refused.
    echo "Rows of the catalogue project (level, row, column, entry, Java):"
    cat "$work/rows.txt"
fi
[ "$status" -eq 0 ] || exit "$status"

# The project holds hit.wav, which no level plays: it stays out of res and of
# the phone's JAR, while the sounds the levels play go in.
if [ -e "$work/run/project/res/hit.wav" ]; then
    echo "FAIL: res holds hit.wav, a sound no level plays."
    exit 1
fi
if [ -d "$work/run/unpacked" ]; then
    if [ -e "$work/run/unpacked/hit.wav" ] || [ ! -f "$work/run/unpacked/coin.wav" ] \
            || [ ! -f "$work/run/unpacked/tune.mid" ]; then
        echo "FAIL: the JAR should hold coin.wav and tune.mid and no hit.wav:"
        ls "$work/run/unpacked"
        exit 1
    fi
fi

# Saving and reopening lost nothing: each level class ends with the event code
# made from the project before it was saved.
for expected in "$work/events"/*.events; do
    name=$(basename "$expected" .events)
    actual=$work/run/project/src/$name.java
    size=$(wc -c <"$expected")
    if ! tail -c "$size" "$actual" | cmp -s - "$expected"; then
        echo "FAIL: the events of $name.java differ from those of the project before it was saved."
        echo "Expected (Windows-1251):"
        cat "$expected"
        exit 1
    fi
done
echo "The event code of every level survived saving and reopening."
