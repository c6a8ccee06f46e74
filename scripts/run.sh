#!/usr/bin/env bash
# Installs what is missing, builds, and starts Karvento. Without a display it
# converts the first example project instead, so the build can still be tried.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
program=build/program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  example=$(find "$program/examples" -mindepth 2 -maxdepth 2 -name project.prg | sort | head -n 1)
  if [ -z "$example" ]; then
    echo "Нет дисплея, и нет примера проекта для конвертирования." >&2
    exit 1
  fi
  echo "Нет дисплея: окно не открыть, поэтому конвертируется пример $(dirname "$example")."
  "$program/karvento" convert "$example"
  echo "Исходные тексты игры: $(dirname "$example")/src, рисунки: $(dirname "$example")/res"
  exit 0
fi
exec "$program/karvento" "$@"
