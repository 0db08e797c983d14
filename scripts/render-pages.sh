#!/usr/bin/env bash
# Saves the main window's five pages, the splash window and the About box as PNG files, drawn
# offscreen on a program folder (default: the demo folder build/program).
#   scripts/render-pages.sh [program folder] [output folder (default build/screens)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LOTTO_BUILD_DIR:-$root/build}
folder=${1:-$build/program}
out=${2:-$build/screens}

if [ ! -x "$build/tests/render_pages" ] || [ ! -f "$build/program/DATA/lotto.db" ]; then
  "$root/scripts/build.sh" -DLOTTO_BUILD_TESTS=ON
else
  cmake --build "$build" --target render_pages >/dev/null
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen "$build/tests/render_pages" "$folder" "$out"
