#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test
# without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
KARVENTO_WERROR=ON scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
# scripts/test-sanitized.sh runs the same suite under the address and
# undefined-behaviour sanitizers; it is not part of this run until it has
# passed on a clean machine.
