#!/usr/bin/env bash
# Runs one libFuzzer target (or "all", one after another) for SECONDS each and
# prints its executions per second and total executions. The targets are built
# with clang into build-fuzz/; new inputs found go to build-fuzz/corpus/<target>,
# the seeds in fuzz/corpus/<target> are only read. A crash, a leak, a timeout
# (a read over 10 s) or an allocation over 2 GB stops the run and leaves its
# input in build-fuzz/findings/. FUZZ_RUNS=N stops each target after N
# executions instead (or at SECONDS, whichever comes first).
#   scripts/fuzz.sh project_reader 600
#   FUZZ_RUNS=1000000 scripts/fuzz.sh tmx_reader 7200
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
  echo "Использование: scripts/fuzz.sh ЦЕЛЬ|all СЕКУНД" >&2
  echo "Цели: $(ls fuzz/corpus | tr '\n' ' ')" >&2
  exit 2
fi
target=$1
seconds=$2
build=${FUZZ_BUILD_DIR:-build-fuzz}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVENTO_FUZZ=ON "${launcher[@]}" >/dev/null

if [ "$target" = all ]; then
  targets=$(ls fuzz/corpus)
else
  targets=$target
fi

status=0
for t in $targets; do
  if [ ! -f "fuzz/$t/$t.cpp" ]; then
    echo "Нет цели $t" >&2
    exit 2
  fi
  cmake --build "$build" --target "fuzz_$t" -j"$(nproc)" >/dev/null
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$build/findings/$t/")
  [ -f "fuzz/$t/$t.dict" ] && args+=(-dict="fuzz/$t/$t.dict")
  [ -n "${FUZZ_RUNS:-}" ] && args+=(-runs="$FUZZ_RUNS")
  log="$build/fuzz-$t.log"
  # A target reading through system libraries may name leaks of theirs to
  # leave aside (fuzz/<target>/<target>.lsan).
  lsan=${LSAN_OPTIONS:-}
  [ -f "fuzz/$t/$t.lsan" ] && lsan="suppressions=$PWD/fuzz/$t/$t.lsan${lsan:+:$lsan}"
  if ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} LSAN_OPTIONS=$lsan QT_QPA_PLATFORM=offscreen \
      "$build/fuzz/fuzz_$t" "${args[@]}" "$build/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
    result=ok
  else
    result="НАХОДКА (см. $log)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  echo "$t: $runs запусков, $speed в секунду, $result"
done
exit $status
