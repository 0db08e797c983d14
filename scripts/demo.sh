#!/usr/bin/env bash
# One command for a fresh machine: install, build, start the program on its demo database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

program="$root/build/program/lotto"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No desktop in this session (a remote shell, say): run on a virtual screen so the program
  # still starts; scripts/render-pages.sh makes pictures of its pages.
  echo "No display found: starting the program on a virtual X screen (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$program"
fi
exec "$program"
