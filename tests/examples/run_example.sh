#!/bin/sh
# Plays one example project the way a user gets it into a phone: converts a
# copy with `karvento convert`, compiles the sources against our MIDP classes
# and runs the game in the headless runner, then checks what happened.
#
# Usage: run_example.sh KARVENTO PROGRAM_DIR EXAMPLE_DIR CHECK_DIR WORK_DIR
#
# CHECK_DIR holds
#   run.args     arguments of the headless runner (ticks and keys), one line
#   expect.txt   one check a line, "#" starts a note that is shown on failure:
#                  file PATH                 the conversion wrote PATH (relative to the project)
#                  TICK KEY OP VALUE         a value of the state after TICK; KEY is level, life,
#                                            speed, obtime, control, ... or object.TYPE.INDEX.FIELD
#                                            (FIELD x, y, frame, visible, state); OP = != < <= > >=
#                  pixel TICK X Y RRGGBB     the screen's colour after TICK
# Exit 77 (skipped) when no Java compiler is found.
set -eu
karvento=$1; program=$2; example=$3; checks=$4; work=$5

JAVAC=${JAVAC:-$(command -v javac || true)}
JAVA=${JAVA:-$(command -v java || true)}
if [ -z "$JAVAC" ] || [ ! -x "$JAVAC" ] || [ -z "$JAVA" ]; then
    echo "No Java compiler: the example is not played."
    exit 77
fi
jar=$program/midp/midp.jar
if [ ! -f "$jar" ]; then
    echo "FAIL: $jar is missing (build the midp_jar target)"
    exit 1
fi

rm -rf "$work"
mkdir -p "$work"
project=$work/project
cp -R "$example" "$project"

# Convert as a user of the command line would; the program folder supplies the
# templates and the object library.
if ! KARVENTO_HOME=$program "$karvento" convert "$project/project.prg" >"$work/convert.out" 2>"$work/convert.err"; then
    echo "FAIL: karvento convert failed:"
    cat "$work/convert.err"
    exit 1
fi
echo "Written by the conversion:"
cat "$work/convert.out"

mkdir -p "$work/classes"
if ! "$JAVAC" -encoding Cp1251 -nowarn -cp "$jar" -d "$work/classes" "$project"/src/*.java >"$work/javac.out" 2>&1; then
    echo "FAIL: the converted game does not compile:"
    cat "$work/javac.out"
    exit 1
fi

expect=$checks/expect.txt
# Every tick that a check looks at is printed, screenshots are taken where needed.
extra=$(awk '
    { sub(/#.*/, "") }
    $1 == "pixel" { printf " --state %s --shot %s:shot%s.png", $2, $2, $2; next }
    $1 ~ /^[0-9]+$/ { printf " --state %s", $1 }' "$expect")
cd "$work"
# shellcheck disable=SC2046,SC2086
if ! "$JAVA" -Djava.awt.headless=true -cp "$jar" karvento.runner.HeadlessRunner \
        --classes classes --res project/res $(cat "$checks/run.args") $extra >state.txt 2>runner.err; then
    echo "FAIL: the game stopped:"
    cat runner.err
    exit 1
fi
if grep -q "no picture" runner.err; then
    echo "FAIL: the game misses pictures:"
    cat runner.err
    exit 1
fi

# One "tick key value" line per value of the printed states.
awk '/^tick /{ t = $2; next }
     $1 == "object" { for (i = 4; i <= NF; i++) { split($i, kv, "="); print t, "object." $2 "." $3 "." kv[1], kv[2] }; next }
     { print t, $1, $2 }' state.txt >flat.txt

failed=0
while IFS= read -r line; do
    note=""
    case "$line" in *'#'*) note=${line#*#}; line=${line%%#*} ;; esac
    # shellcheck disable=SC2086
    set -- $line
    [ $# -gt 0 ] || continue
    case "$1" in
        file)
            if [ ! -s "$project/$2" ]; then
                echo "FAIL: the conversion did not write $2.$note"; failed=1
            fi ;;
        pixel)
            got=$("$JAVA" "$checks/../PixelColour.java" "shot$2.png" "$3" "$4")
            if [ "$got" != "$5" ]; then
                echo "FAIL: after tick $2 the pixel ($3, $4) is $got, expected $5.$note"; failed=1
            fi ;;
        *)
            tick=$1; key=$2; op=$3; want=$4
            got=$(awk -v t="$tick" -v k="$key" '$1 == t && $2 == k { print $3; exit }' flat.txt)
            ok=1
            case "$op" in
                =) [ "$got" = "$want" ] || ok=0 ;;
                !=) [ "$got" != "$want" ] || ok=0 ;;
                '<') [ -n "$got" ] && [ "$got" -lt "$want" ] || ok=0 ;;
                '<=') [ -n "$got" ] && [ "$got" -le "$want" ] || ok=0 ;;
                '>') [ -n "$got" ] && [ "$got" -gt "$want" ] || ok=0 ;;
                '>=') [ -n "$got" ] && [ "$got" -ge "$want" ] || ok=0 ;;
                *) echo "FAIL: unknown comparison '$op' in $expect"; ok=0 ;;
            esac
            if [ $ok -eq 0 ]; then
                echo "FAIL: after tick $tick $key is '${got:-missing}', expected $op $want.$note"; failed=1
            fi ;;
    esac
done <"$expect"

if [ $failed -ne 0 ]; then
    echo "States printed by the runner:"
    cat state.txt
fi
exit $failed
