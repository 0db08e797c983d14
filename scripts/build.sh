#!/usr/bin/env bash
# Configures and builds the project into build/ and lays out the program
# folder build/program, including its demo database when it has none yet.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LOTTO_BUILD_DIR:-$root/build}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# The program never creates its database: the installation step does.
db="$build/program/DATA/lotto.db"
if [ ! -f "$db" ]; then
  /usr/bin/python3 "$root/scripts/make-database.py" --demo "$db"
fi
