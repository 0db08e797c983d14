#!/usr/bin/env bash
# One command for a fresh machine: install, build and run every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DLOTTO_BUILD_TESTS=ON -DLOTTO_BUILD_BENCH=ON

# The fuzz target is built (and given a short run) in its own clang tree.
"$root/scripts/fuzz.sh" --smoke

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
