#!/usr/bin/env bash
# Starts the real program on a virtual X display, from a copy of the program folder, and checks the
# title the window manager is given (_NET_WM_NAME): exactly "ZELK Lotto 2.0 - <lottery name>".
# Usage: window-title.sh PROGRAM_FOLDER EXPECTED_TITLE
set -euo pipefail
program=$1
expected=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$program" "$work/program"
rm -f "$work/program/lotto.ini"

export QT_QPA_PLATFORM=xcb
runtime=$(mktemp -d -p "$work")
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  cd "$1"
  ./lotto >"$3" 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"ZELK Lotto 2.0 - " | head -n 1 | awk "{print \$1}")
    [ -n "$id" ] && break
    sleep 0.1
  done
  if [ -z "${id:-}" ]; then echo "no main window appeared"; cat "$3"; kill $pid; exit 1; fi
  title=$(xprop -id "$id" _NET_WM_NAME | sed -e "s/^[^\"]*\"//" -e "s/\"$//")
  kill $pid
  if [ "$title" != "$2" ]; then echo "window title: [$title], expected: [$2]"; exit 1; fi
  echo "window title: [$title]"
' _ "$work/program" "$expected" "$work/program.log"
