#!/usr/bin/env bash
# One command for a fresh machine: install, build, start the program on its demo database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$root/build/program/lotto"
