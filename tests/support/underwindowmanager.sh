#!/usr/bin/env bash
# Runs a test program on a private X display (Xvfb, 1024x768 or the size
# given with --screen WIDTHxHEIGHT) under the openbox window manager, and
# ends both when it ends.
set -euo pipefail

screen=1024x768
if [ "${1:-}" = "--screen" ]; then
  screen="$2"
  shift 2
fi

work="$(mktemp -d)"
cleanup() {
  kill "${wm:-}" "${xserver:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes the number of the display it chose once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xserver=$!
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  kill -0 "$xserver" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb gave no display within 60 s" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

HOME="$work" openbox --sm-disable 2>"$work/openbox.log" &
wm=$!
# As on a desktop, the window manager runs before the program starts: Qt
# asks what it supports when it connects.
for _ in $(seq 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$wm" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "openbox did not start within 60 s" >&2; exit 1; }

"$@"
