#!/usr/bin/env bash
# Installs the Debian packages Kestrova needs to build, test and run, when any
# is missing, and a decimal-comma locale (de_DE.UTF-8) for the tests that check
# the program's numbers keep their point under such a locale. The chart's
# layout is checked under each font package a desktop may draw it with.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation2 fonts-dejavu-core fonts-urw-base35 fonts-noto-core fontconfig python3 poppler-utils libsqlite3-dev locales xvfb openbox x11-utils
          dbus-daemon at-spi2-core libxtst-dev libx11-dev libxcb1-dev)
testLocale="de_DE.UTF-8"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial)" ]; then
    $sudo apt-get update
  fi
  $sudo apt-get install -y "${missing[@]}" || { $sudo apt-get update && $sudo apt-get install -y "${missing[@]}"; }
fi

# locale -a spells the locale "de_DE.utf8".
if ! locale -a 2>/dev/null | grep -qix "de_DE.utf-\?8"; then
  $sudo sed -i "s/^# *\(${testLocale} UTF-8\)/\1/" /etc/locale.gen
  grep -qx "${testLocale} UTF-8" /etc/locale.gen || echo "${testLocale} UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi
