#!/usr/bin/env bash
# Configures and builds into build/ (the program folder is build/program).
# KARVENTO_WERROR=ON makes compiler warnings errors (scripts/test.sh sets it);
# the setting stays in build/ until it is given again.
set -euo pipefail
cd "$(dirname "$0")/.."
options=()
# ccache, where present, makes rebuilds across checkouts cheap; it is optional.
# It caches a file compiled with the precompiled headers (cmake/precompiled.h)
# only with this sloppiness: without it every such file would miss.
if command -v ccache >/dev/null; then
  sloppiness="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros"
  options+=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_SLOPPINESS=$sloppiness;ccache")
fi
[ -n "${KARVENTO_WERROR:-}" ] && options+=(-DKARVENTO_WERROR="$KARVENTO_WERROR")
# BUILD_FLAGS: the compiler flags of the build type instead of CMake's
# (scripts/test-sanitized.sh); they stay in the build folder's cache.
build_type="${BUILD_TYPE:-RelWithDebInfo}"
[ -n "${BUILD_FLAGS:-}" ] && options+=("-DCMAKE_CXX_FLAGS_${build_type^^}=$BUILD_FLAGS")
# EXTRA_CMAKE_ARGS: further options, e.g. -DKARVENTO_SANITIZE=ON (scripts/test-sanitized.sh).
read -r -a extra <<<"${EXTRA_CMAKE_ARGS:-}"
cmake -S . -B "${BUILD_DIR:-build}" -DCMAKE_BUILD_TYPE="$build_type" "${options[@]}" "${extra[@]}" >/dev/null
cmake --build "${BUILD_DIR:-build}" -j"$(nproc)"
