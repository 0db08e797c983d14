#!/usr/bin/env bash
# Starts the real program on a virtual X display, from a copy of the program folder, and checks the
# title the window manager is given (_NET_WM_NAME): exactly "ZELK Lotto 2.0 - <lottery name>".
# Usage: window-title.sh PROGRAM_FOLDER EXPECTED_TITLE
set -euo pipefail
program=$1
expected=$2
work=$(mktemp -d)
xvfb=""
lotto=""
cleanup() {
  [ -n "$lotto" ] && kill "$lotto" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$program" "$work/program"
rm -f "$work/program/lotto.ini"

# -displayfd lets the server pick a free display itself, so parallel runs never race for one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 1 300); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "the virtual display did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(tr -d '\n' <"$work/display")
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

(cd "$work/program" && exec ./lotto >"$work/program.log" 2>&1) &
lotto=$!
id=""
for _ in $(seq 1 600); do
  id=$(xwininfo -root -tree 2>/dev/null | grep -F "\"ZELK Lotto 2.0 - " | head -n 1 | awk '{print $1}' || true)
  [ -n "$id" ] && break
  kill -0 "$lotto" 2>/dev/null || break
  sleep 0.1
done
[ -n "$id" ] || { echo "no main window appeared"; cat "$work/program.log"; exit 1; }
title=$(xprop -id "$id" _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//')
[ "$title" = "$expected" ] || { echo "window title: [$title], expected: [$expected]"; exit 1; }
echo "window title: [$title]"
