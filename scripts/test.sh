#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test
# without a display, then once more under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
KARVENTO_WERROR=ON scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The same suite again under the address and undefined-behaviour sanitizers,
# in its own build folder. KARVENTO_SKIP_SANITIZED=1 leaves it out of a quick
# local run; CI always runs it.
if [ "${KARVENTO_SKIP_SANITIZED:-0}" != 1 ]; then
  scripts/test-sanitized.sh
fi
