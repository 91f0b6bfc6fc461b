#!/usr/bin/env bash
# Runs a test program on a private session bus with the screen-reader
# (AT-SPI) bus started, as a desktop session starts it at login, and Qt's
# accessibility bridge switched on whether or not a screen reader runs.
set -euo pipefail

if [ -z "${KESTROVA_PRIVATE_SESSION_BUS:-}" ]; then
  exec env KESTROVA_PRIVATE_SESSION_BUS=1 dbus-run-session -- "$0" "$@"
fi
# Asking for its address starts the screen-reader bus; Qt only waits for it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec "$@"
