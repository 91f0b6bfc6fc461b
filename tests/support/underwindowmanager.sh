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
stopDisplay() {
  kill "${wm:-}" "${xserver:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  wm="" xserver=""
}
cleanup() {
  stopDisplay
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 60 s for the condition, while the process lives.
waitFor() {
  local process="$1"
  shift
  for _ in $(seq 600); do
    "$@" 2>/dev/null && return 0
    kill -0 "$process" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
displayAnswers() { xprop -root >/dev/null; }
windowManagerRuns() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }

# One try at a display with its window manager; false, with both ended, when
# either did not come up.
startDisplay() {
  : >"$work/display"
  # Xvfb writes the number of the display it chose once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xserver=$!
  waitFor "$xserver" test -s "$work/display" || return 1
  export DISPLAY=":$(head -n 1 "$work/display")"
  # The display answers before the first client comes; where it does not,
  # or its window manager cannot start (servers started side by side by
  # tests run at once), the next try starts anew.
  waitFor "$xserver" displayAnswers || return 1
  # openbox runs its start-up command once it has read its settings and menus
  # and taken the windows already there; it announces itself on the root
  # window before that, while a window mapped meanwhile waits to be framed.
  HOME="$work" openbox --sm-disable --startup "touch '$work/wm-ready'" 2>"$work/openbox.log" &
  wm=$!
  # As on a desktop, the window manager runs before the program starts: Qt
  # asks what it supports when it connects.
  waitFor "$wm" windowManagerRuns && waitFor "$wm" test -e "$work/wm-ready"
}

for try in 1 2 3; do
  startDisplay && break
  echo "try $try: no display with a window manager" >&2
  cat "$work/xvfb.log" "$work/openbox.log" >&2 2>/dev/null || true
  stopDisplay
  [ "$try" -lt 3 ] || exit 1
done

"$@"
