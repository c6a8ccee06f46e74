#!/usr/bin/env bash
# Times the toolchain from outside, on a copy of examples/beetles, as one
# program instance sees it (bench_toolchain_driver reads the window's commands
# on standard input and answers each once it is done):
#   phone build first    the first «Собрать для телефона» of the instance,
#                        from the command to the JAR on disk;
#   phone build second   the next one, nothing changed;
#   preview unchanged    «Просмотр» again after a preview, nothing changed,
#                        from the command to the game's first frame;
#   preview after edit   «Просмотр» after one sprite of level 1 moved.
# Each figure is the median of RUNS instances (5), each on a fresh copy.
# Before them, for comparison in the same run, "phone build, separate tools":
# a build with ecj and ProGuard started as processes of their own, as every
# build did before the warm JVM.
#
#   bench/toolchain.sh [RUNS]
#
# BUILD_DIR names the build (default build/; bench_toolchain_driver and the
# program folder must be built). Without DISPLAY an Xvfb server is started.
# The last four lines are read by other scripts; keep their form.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
driver="$build/bench/bench_toolchain_driver"
export KARVENTO_HOME="$build/program"
runs="${1:-5}"
[ -x "$driver" ] || { echo "build bench_toolchain_driver first: $driver" >&2; exit 1; }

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
    for n in $(seq 90 400); do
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

# Sends one command and waits for its answer; elapsed holds the milliseconds.
elapsed=0
ask() {
    local t0 answer
    t0=$(date +%s%N)
    echo "$1" >&"${DRIVER[1]}"
    IFS= read -r answer <&"${DRIVER[0]}"
    elapsed=$(( ($(date +%s%N) - t0) / 1000000 ))
    case "$answer" in
        ok*) ;;
        *) echo "«$1»: $answer" >&2; exit 1 ;;
    esac
}

median() {
    local sorted
    sorted=($(printf '%s\n' "$@" | sort -n))
    echo "${sorted[$(( ${#sorted[@]} / 2 ))]}"
}

seconds() {
    printf '%d.%d' $(( ($1 + 50) / 1000 )) $(( ($1 + 50) % 1000 / 100 ))
}

start_display
work="$(mktemp -d)"
first=() second=() unchanged=() edited=() separate=()
for run in $(seq "$runs"); do
    copy="$work/run$run/beetles"
    mkdir -p "$work/run$run"
    cp -r "$here/examples/beetles" "$copy"
    # The driver tells on standard error where the time of each build went.
    coproc DRIVER { exec "$driver" 2>>"$work/driver.log"; }
    # The old way on a copy of its own, so that the warm figures start from a fresh project too.
    cp -r "$here/examples/beetles" "$work/run$run/separate"
    ask "open $work/run$run/separate/project.prg"
    ask build-separate; separate+=("$elapsed")
    ask "open $copy/project.prg"
    ask build; first+=("$elapsed")
    ask build; second+=("$elapsed")
    # The first preview compiles the whole game; the figures are of the next ones.
    ask preview
    ask preview; unchanged+=("$elapsed")
    ask edit
    ask preview; edited+=("$elapsed")
    echo quit >&"${DRIVER[1]}"
    wait "$DRIVER_PID" 2>/dev/null || true
    echo "run $run: separate ${separate[-1]} ms, build ${first[-1]} / ${second[-1]} ms, preview ${unchanged[-1]} / ${edited[-1]} ms" >&2
done
echo "phone build, separate tools: $(seconds "$(median "${separate[@]}")") s"
echo "phone build first: $(seconds "$(median "${first[@]}")") s"
echo "phone build second: $(seconds "$(median "${second[@]}")") s"
echo "preview unchanged: $(seconds "$(median "${unchanged[@]}")") s"
echo "preview after edit: $(seconds "$(median "${edited[@]}")") s"
