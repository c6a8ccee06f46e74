#!/usr/bin/env bash
# The game's step cost under an interpreter (java -Xint, the nearest a desktop
# gets to a phone's VM): a game case (tests/game/cases/CASE) is built as its
# test builds it, then played headless for 1 tick and for TICKS ticks; the
# difference over TICKS - 1 is the cost of a tick, the first run the start
# (JVM, classes and the level's load).
#
#   bench/game_step.sh [TICKS] CASE...     (TICKS 30001; BUILD_DIR as elsewhere)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
midp="$build/program/midp/midp.jar"
java="${JAVA:-java}"
ticks=30001
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then ticks=$1; shift; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ms() { echo $(( $(date +%s%N) / 1000000 )); }
for case in "$@"; do
    sh "$here/tests/game/run_case.sh" "$midp" "$here/tests/game" "$here/draft" "$case" "$work/$case" >/dev/null
    run() {
        (cd "$work/$case" && "$java" -Xint -Djava.awt.headless=true -Duser.home="$work" -cp "$midp" \
            karvento.runner.HeadlessRunner --classes classes --res res --ticks "$1" --press 2:54 >/dev/null)
    }
    t0=$(ms); run 1; t1=$(ms); run "$ticks"; t2=$(ms)
    start=$((t1 - t0))
    per=$(awk -v a=$((t2 - t1)) -v b=$start -v n=$((ticks - 1)) 'BEGIN { printf "%.4f", (a - b) / n }')
    echo "$case: start $start ms, $per ms per tick (java -Xint, $ticks ticks)"
done
