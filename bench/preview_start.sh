#!/usr/bin/env bash
# Time from "Просмотр" to the game's first frame on the screen, measured from
# outside as whole processes, on a copy of examples/beetles.
#
#   bench/preview_start.sh [RUNS]            both paths in turn, RUNS times each (5)
#   bench/preview_start.sh once PATH COPY    one start, for an outside timer
#
# PATH "phone" is the path "Просмотр" took before: convert, the whole phone
# build (ecj, ProGuard, JAR and JAD), then a second JVM opens the JAR in the
# window. PATH "preview" is a preview in a JVM of its own: convert, then the
# window's JVM compiles what changed since the last preview and plays the
# classes. The program now keeps that JVM and plays each new game in it;
# bench/toolchain.sh times that kept path.
# "preview-cold" is the same with the kept classes deleted first. A run ends
# when the window prints its first-frame line. Without DISPLAY an Xvfb server
# is started for the runs. BUILD_DIR names the build (default build/).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
karvento="$build/program/karvento"
midp="$build/program/midp/midp.jar"
java="${JAVA:-java}"
xvfb_pid=
work=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$work" ] && rm -rf "$work"
    return 0
}
trap cleanup EXIT

start_display() {
    [ -n "${DISPLAY:-}" ] && return
    for n in $(seq 90 120); do
        [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            sleep 0.1
        done
        export DISPLAY=":$n"
        return
    done
    echo "no free display for Xvfb" >&2
    exit 1
}

# Runs the window and returns once it reports its first frame, then ends it.
until_first_frame() {
    coproc WINDOW { exec "$@" 2>&1; }
    local line seen=0
    while IFS= read -r line <&"${WINDOW[0]}"; do
        if [ "$line" = "karvento-preview: first frame" ]; then
            seen=1
            break
        fi
        echo "$line" >&2
    done
    kill "$WINDOW_PID" 2>/dev/null || true
    wait "$WINDOW_PID" 2>/dev/null || true
    [ "$seen" = 1 ] || { echo "the window showed no frame" >&2; return 1; }
}

once() {
    local path="$1" copy="$2"
    start_display
    case "$path" in
        phone)
            "$karvento" build "$copy/project.prg" >/dev/null
            until_first_frame "$java" -cp "$midp" karvento.runner.PreviewWindow \
                --jar "$(ls "$copy"/bin/*.jar)" --report-start --size 240x320
            ;;
        preview | preview-cold)
            [ "$path" = preview-cold ] && rm -rf "$copy/preview"
            "$karvento" convert "$copy/project.prg" >/dev/null
            until_first_frame "$java" -XX:TieredStopAtLevel=1 -cp "$midp" karvento.runner.PreviewWindow \
                --project "$copy" --build "$copy/preview" --report-start --size 240x320
            ;;
        *)
            echo "unknown path $path (phone, preview, preview-cold)" >&2
            exit 2
            ;;
    esac
}

if [ "${1:-}" = once ]; then
    once "$2" "$3"
    exit
fi

runs="${1:-5}"
work="$(mktemp -d)"
cp -r "$here/examples/beetles" "$work/beetles"
start_display
# The first of each warms the disk cache and leaves the preview's classes.
once phone "$work/beetles"
once preview "$work/beetles"
for path in phone preview preview-cold; do
    times=()
    for _ in $(seq "$runs"); do
        t0=$(date +%s%N)
        once "$path" "$work/beetles"
        times+=($(( ($(date +%s%N) - t0) / 1000000 )))
    done
    sorted=($(printf '%s\n' "${times[@]}" | sort -n))
    printf '%-13s median %5d ms   min %5d   max %5d   (%d runs)\n' "$path" \
        "${sorted[$(( runs / 2 ))]}" "${sorted[0]}" "${sorted[$(( runs - 1 ))]}" "$runs"
done
