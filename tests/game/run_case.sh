#!/bin/sh
# Builds one test game from a case folder and checks how it plays.
# Usage: run_case.sh MIDP_JAR TESTS_DIR DRAFT_DIR CASE WORK_DIR
#
# A case folder holds:
#   levels          lines "K FIXTURE [SED]": level K gets the data class of fixtures/FIXTURE.java,
#                   changed by the sed command SED if one is given
#   events<K>.txt   event lines of level K (see GameTestTool.java)
#   run.args        arguments of the headless runner (one line)
#   fails           (optional) the message with which the game must stop
#   sounds/         (optional) sound files put into res, with the game's Sounds class in src
#   HudLayout.java  (optional) the display's layout, else fixtures/HudLayout.java
#   shell           (optional) the game has the title screen and menu: GameShell goes into src
#   again.args      (optional) arguments of a second run of the same game after the first;
#                   its states are "tick againN" (expect lines "againN PREFIX")
#   table           (optional) one run per row instead of one: the first line names the
#                   columns ("name" first), each later line is a row; run.args names a
#                   column as @COLUMN@, and expect.txt holds for every row (its states are
#                   "tick NAME:N"); a column value "-" is an empty one
#   expect.txt      "TICK PREFIX": some line of the state printed after TICK starts with PREFIX;
#                   "TICK !PREFIX": no such line; "pixel FILE X Y RRGGBB": a screenshot's colour;
#                   "pixel-in FILE X Y W H RRGGBB": some pixel of the box has it,
#                   "pixel-none FILE X Y W H RRGGBB": none has it,
#                   "pixel-same FILE OTHER X Y W H": the box is alike in both
set -eu
# Arguments such as a command's Russian label reach the runner whole only in a UTF-8 locale.
export LC_ALL=C.UTF-8
JAVA=${JAVA:-java}
JAVAC=${JAVAC:-javac}
# A JVM takes user.home from the user database, not from HOME: each one is
# told the test's home, so that nothing of Java's reaches the account's.
home_opt=-Duser.home=${HOME:?}
jar=$1; tests=$2; draft=$3; case=$4; work=$5
dir=$tests/cases/$case
rm -rf "$work"
mkdir -p "$work/src" "$work/res" "$work/classes" "$work/tool"

"$JAVAC" -J"$home_opt" -d "$work/tool" "$tests/GameTestTool.java"
tool() { "$JAVA" "$home_opt" -cp "$work/tool" GameTestTool "$@"; }

while read -r k fixture change; do
    [ -n "$k" ] || continue
    sed -e "s/EtapKKdata/Etap${k}data/" -e "${change:-s/^//}" "$tests/fixtures/$fixture.java" \
        > "$work/src/Etap${k}data.java"
    tool assemble "$draft/Etap0.java" "$k" "$dir/events$k.txt" "$work/src/Etap$k.java"
done < "$dir/levels"
cp "$draft/qorn.java" "$draft/MyGameCanvas.java" "$work/src/"
# The display's layout as the converter writes it: the default one unless the
# case brings its own.
if [ -f "$dir/HudLayout.java" ]; then
    cp "$dir/HudLayout.java" "$work/src/"
else
    cp "$tests/fixtures/HudLayout.java" "$work/src/"
fi
tool pictures "$work/res"
if [ -f "$dir/shell" ]; then
    cp "$draft/GameShell.java" "$work/src/"
fi
if [ -d "$dir/sounds" ]; then
    cp "$dir/sounds/"* "$work/res/"
    cp "$draft/Sounds.java" "$work/src/"
fi

"$JAVAC" -J"$home_opt" -encoding Cp1251 -nowarn -cp "$jar" -d "$work/classes" "$work"/src/*.java
# The same sources must suit a phone: Java 1.3 language level against the
# phone's API alone (CLDC 1.1, MIDP 2.0), as the phone build compiles them.
if [ -n "${ECJ:-}" ] && [ -n "${PHONE_API:-}" ]; then
    JAVA_ARGS=$home_opt "$ECJ" -source 1.3 -target cldc1.1 -encoding Cp1251 -nowarn \
        -bootclasspath "$PHONE_API" -d "$work/classes-phone" "$work"/src/*.java
elif [ -n "${ECJ:-}" ]; then
    JAVA_ARGS=$home_opt "$ECJ" -source 1.3 -target 1.3 -encoding Cp1251 -nowarn \
        -cp "$jar" -d "$work/classes-1.3" "$work"/src/*.java
fi

cd "$work"
rc=0
rows=""
if [ -f "$dir/table" ]; then
    columns=$(grep -v '^#' "$dir/table" | head -n 1)
    : > out.txt
    : > err.txt
    grep -v '^#' "$dir/table" | tail -n +2 > rows.txt
    while read -r row; do
        [ -n "$row" ] || continue
        args=$(cat "$dir/run.args")
        set -- $row
        name=$1
        for column in $columns; do
            value=$1
            shift
            [ "$value" = "-" ] && value=""
            args=$(printf '%s\n' "$args" | sed "s|@$column@|$value|g")
        done
        rows="$rows $name:"
        # shellcheck disable=SC2086
        "$JAVA" -Djava.awt.headless=true -cp "$jar" karvento.runner.HeadlessRunner \
            --classes classes --res res $args 2>> err.txt | sed "s/^tick /tick $name:/" >> out.txt || rc=$?
    done < rows.txt
else
# shellcheck disable=SC2046
"$JAVA" "$home_opt" -Djava.awt.headless=true -cp "$jar" karvento.runner.HeadlessRunner \
    --classes classes --res res $(cat "$dir/run.args") > out.txt 2> err.txt || rc=$?
fi
if [ -f "$dir/again.args" ] && [ $rc -eq 0 ]; then
    # shellcheck disable=SC2046
    "$JAVA" "$home_opt" -Djava.awt.headless=true -cp "$jar" karvento.runner.HeadlessRunner \
        --classes classes --res res $(cat "$dir/again.args") 2>> err.txt | sed 's/^tick /tick again/' >> out.txt || rc=$?
fi
cat out.txt err.txt
if [ -f "$dir/fails" ]; then
    # The game is meant to stop: the runner says why and exits with 1.
    if [ $rc -ne 1 ] || ! grep -qF -- "$(cat "$dir/fails")" err.txt; then
        echo "FAIL: expected exit code 1 and the message '$(cat "$dir/fails")', got $rc"
        exit 1
    fi
elif [ $rc -ne 0 ]; then
    echo "FAIL: the runner exited with $rc"
    exit 1
fi

failed=0
while IFS= read -r line; do
    case "$line" in
        ''|'#'*) continue ;;
        pixel\ *|pixel-in\ *|pixel-none\ *|pixel-same\ *) ;;
        *)
            # With a table every row's run is checked.
            for row in ${rows:-one}; do
            [ "$row" = one ] && row=""
            tick=$row${line%% *}; want=${line#* }
            block=$(awk -v t="tick $tick" '/^tick /{on=($0==t)} on' out.txt)
            neg=0
            case "$want" in '!'*) neg=1; want=${want#!} ;; esac
            # A line matches when it is the expected text or starts with it and a blank.
            if printf '%s\n' "$block" | awk -v w="$want" '$0==w || index($0, w " ")==1 {f=1} END{exit !f}'; then
                found=1
            else
                found=0
            fi
            if [ $found -ne $((1 - neg)) ]; then
                if [ $neg -eq 1 ]; then echo "FAIL: tick $tick has '$want'"; else echo "FAIL: tick $tick lacks '$want'"; fi
                failed=1
            fi
            done ;;
    esac
done < "$dir/expect.txt"
if grep -q '^pixel' "$dir/expect.txt"; then
    tool pixels "$dir/expect.txt" || failed=1
fi
exit $failed
