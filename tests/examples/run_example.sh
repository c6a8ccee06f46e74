#!/bin/sh
# Plays one example project the way a user gets it into a phone: converts a
# copy with `karvento convert`, compiles the sources against our MIDP classes
# and runs the game in the headless runner, then checks what happened. Then
# `karvento build` makes the phone's JAR and JAD, which are checked and played
# (shrunk and unshrunk) to the same states and screens as the sources, as is
# the copy for a computer (`karvento build --pc`); `karvento serve` hands
# the JAD and JAR to a phone's browser.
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
# A JVM takes user.home from the user database, not from HOME: each one is
# told the test's home, so that nothing of Java's reaches the account's.
home_opt=-Duser.home=${HOME:?}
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
if ! "$JAVAC" -J"$home_opt" -encoding Cp1251 -nowarn -cp "$jar" -d "$work/classes" "$project"/src/*.java >"$work/javac.out" 2>&1; then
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
if ! "$JAVA" "$home_opt" -Djava.awt.headless=true -cp "$jar" karvento.runner.HeadlessRunner \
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
            got=$("$JAVA" "$home_opt" "$checks/../PixelColour.java" "shot$2.png" "$3" "$4")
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
    exit $failed
fi

# The phone build of the same project: `karvento build` writes the JAR and JAD
# a phone installs, and that JAR, and the unshrunk classes it was made from,
# must play exactly as the sources did.
if ! command -v ecj >/dev/null || ! command -v proguard >/dev/null || [ ! -f "$program/midp/phone-api.jar" ]; then
    echo "No ecj, proguard or phone-api.jar: the phone build is not checked."
    exit 0
fi
# A Russian name must reach the manifest and the JAD whole; the files have
# its ASCII spelling. An example with its own project.ini keeps its name (and
# its default vendor and version); the others get a Russian one here.
name=project
file=project
given=0
if [ ! -f project/project.ini ]; then
    name="Жуки"
    given=1
    printf '[game]\nname=%s\nvendor=Команда Karvento\nversion=1.2.3\n' "$name" >project/project.ini
else
    name=$(sed -n 's/^name=//p' project/project.ini | tr -d '\r')
fi
[ "$name" = "Жуки" ] && file=Zhuki
if ! KARVENTO_HOME=$program "$karvento" build "$project/project.prg" >build.out 2>build.err; then
    echo "FAIL: karvento build failed:"
    cat build.err
    exit 1
fi
cat build.out
jar=$project/bin/$file.jar
jad=$project/bin/$file.jad
size=$(wc -c <"$jar")
tr -d '\r' <"$jad" >jad.txt
if ! grep -qx "MIDlet-Jar-Size: $size" jad.txt || ! grep -qx "MIDlet-Name: $name" jad.txt \
        || ! grep -qx "MIDlet-Jar-URL: $file.jar" jad.txt; then
    echo "FAIL: the JAD does not match the JAR of $size bytes:"; cat jad.txt; failed=1
fi
if [ "$size" -gt 65536 ]; then
    echo "FAIL: the JAR has $size bytes, more than the 64 KB many phones install."; failed=1
fi
JAR=${JAR:-$(dirname "$JAVAC")/jar}
mkdir -p unpacked
(cd unpacked && LC_ALL=C.UTF-8 "$JAR" -J"$home_opt" xf "$jar")
# Continuation lines (a leading space) joined to the line before.
tr -d '\r' <unpacked/META-INF/MANIFEST.MF | awk '/^ / { line = line substr($0, 2); next }
    { if (NR > 1) print line; line = $0 } END { print line }' >manifest.txt
for want in "MIDlet-1: $name, , qorn" "MIDlet-Name: $name" "MIDlet-Vendor: Команда Karvento" \
        "MIDlet-Version: 1.2.3" "MicroEdition-Profile: MIDP-2.0" "MicroEdition-Configuration: CLDC-1.1"; do
    if [ $given -eq 1 ] || [ "${want#MIDlet-V}" = "$want" ]; then
        grep -qxF "$want" manifest.txt || { echo "FAIL: the manifest lacks '$want':"; cat manifest.txt; failed=1; }
    fi
done
# Class files of version 45.3, preverified: the StackMap attributes CLDC 1.1 wants.
for class in unpacked/*.class; do
    version=$(od -An -tu1 -j4 -N4 "$class" | tr -s ' ')
    if [ "$version" != " 0 3 0 45" ]; then
        echo "FAIL: $class has class file version bytes '$version', not 45.3."; failed=1
    fi
done
if ! grep -q StackMap unpacked/qorn.class; then
    echo "FAIL: qorn.class carries no StackMap."; failed=1
fi
for picture in project/res/*; do
    [ -f "unpacked/${picture##*/}" ] || { echo "FAIL: the JAR lacks ${picture##*/}."; failed=1; }
done

# shellcheck disable=SC2046,SC2086
play() {
    dir=$1; shift
    mkdir -p "$dir"
    (cd "$dir" && "$JAVA" "$home_opt" -Djava.awt.headless=true -cp "$program/midp/midp.jar" karvento.runner.HeadlessRunner \
        "$@" $(cat "$checks/run.args") $extra >state.txt 2>runner.err) || { echo "FAIL: $dir stopped:"; cat "$dir/runner.err"; return 1; }
    if ! cmp -s state.txt "$dir/state.txt"; then
        echo "FAIL: $dir plays differently from the sources:"; diff state.txt "$dir/state.txt" | head -20; return 1
    fi
    for shot in shot*.png; do
        [ -f "$shot" ] || continue
        cmp -s "$shot" "$dir/$shot" || { echo "FAIL: $dir draws $shot differently from the sources."; return 1; }
    done
}
play from-jar --jar "$jar" || failed=1
play from-classes --classes "$project/classes" --res "$project/res" || failed=1

# The copy for a computer: `karvento build --pc` packs our MIDP layer, the
# preview window and the phone's JAR into bin/NAME-pc.jar, which `java -jar`
# starts. Headless it plays as the sources did (at the runner's screen size);
# on a virtual display its window shows the first frame. Its records go to
# the home it is given, never the user's.
if ! KARVENTO_HOME=$program "$karvento" build --pc "$project/project.prg" >pc.out 2>pc.err; then
    echo "FAIL: karvento build --pc failed:"; cat pc.err; exit 1
fi
pc=$project/bin/$file-pc.jar
if [ ! -f "$pc" ] || ! grep -qF "$pc" pc.out; then
    echo "FAIL: build --pc did not write and name $pc:"; cat pc.out; exit 1
fi
mkdir -p from-pc-jar pc-home
# shellcheck disable=SC2046,SC2086
if (cd from-pc-jar && "$JAVA" -Duser.home="$work/pc-home" -jar "$pc" --headless --size 240x320 \
        $(cat "$checks/run.args") $extra >state.txt 2>runner.err); then
    if ! cmp -s state.txt from-pc-jar/state.txt; then
        echo "FAIL: the copy for a computer plays differently from the sources:"
        diff state.txt from-pc-jar/state.txt | head -20; failed=1
    fi
    for shot in shot*.png; do
        [ -f "$shot" ] || continue
        cmp -s "$shot" "from-pc-jar/$shot" || { echo "FAIL: the copy for a computer draws $shot differently."; failed=1; }
    done
else
    echo "FAIL: java -jar $pc --headless stopped:"; cat from-pc-jar/runner.err; failed=1
fi
if command -v xvfb-run >/dev/null && command -v setsid >/dev/null; then
    rm -f window.fifo
    mkfifo window.fifo
    # Its own process group, so that the window, the JVM and the display end together.
    setsid xvfb-run -a "$JAVA" -Duser.home="$work/pc-home" -jar "$pc" --report-start >window.fifo 2>window.err &
    window=$!
    first=""
    read -r first <window.fifo || true
    kill -TERM "-$window" 2>/dev/null || true
    wait "$window" 2>/dev/null || true
    if [ "$first" != "karvento-preview: first frame" ]; then
        echo "FAIL: the window of java -jar $pc showed no frame ('$first'):"; cat window.err; failed=1
    fi
fi

# `karvento serve` on 127.0.0.1: the JAD with the JAR's absolute address and
# the JAR, each with its type; any other path is not found; the port closes
# when the command is stopped.
if command -v python3 >/dev/null && command -v setsid >/dev/null; then
    rm -f serve.fifo
    mkfifo serve.fifo
    KARVENTO_HOME=$program setsid "$karvento" serve --address 127.0.0.1 "$project/project.prg" >serve.fifo 2>serve.err &
    server=$!
    link=""
    read -r link <serve.fifo || true
    if ! python3 - "$link" "$jar" <<'PY'
import sys, urllib.request, urllib.error
link, jar_path = sys.argv[1], sys.argv[2]
base = link.rsplit("/", 1)[0] + "/"
with urllib.request.urlopen(link, timeout=60) as r:
    assert r.headers["Content-Type"] == "text/vnd.sun.j2me.app-descriptor", r.headers["Content-Type"]
    jad = r.read().decode("utf-8")
jar_url = [l.split(": ", 1)[1] for l in jad.split("\r\n") if l.startswith("MIDlet-Jar-URL: ")]
assert jar_url and jar_url[0].startswith(base) and jar_url[0].endswith(".jar"), jad
with urllib.request.urlopen(jar_url[0], timeout=60) as r:
    assert r.headers["Content-Type"] == "application/java-archive", r.headers["Content-Type"]
    assert r.read() == open(jar_path, "rb").read(), "the served JAR is not bin's"
for path in ["", "../project.prg", "%2e%2e/project.prg", "project.prg"]:
    try:
        urllib.request.urlopen(base + path, timeout=60)
        raise SystemExit("served " + path)
    except urllib.error.HTTPError as e:
        assert e.code == 404, (path, e.code)
PY
    then
        echo "FAIL: karvento serve at '$link':"; cat serve.err; failed=1
    fi
    kill -TERM "$server" 2>/dev/null || true
    status=0
    wait "$server" || status=$?
    if [ $status -ne 0 ]; then
        echo "FAIL: karvento serve ended with $status when stopped:"; cat serve.err; failed=1
    fi
    if [ -n "$link" ] && python3 -c "import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=10)" "$link" 2>/dev/null; then
        echo "FAIL: $link still answers after karvento serve stopped."; failed=1
    fi
fi
exit $failed
