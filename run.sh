#!/usr/bin/env bash
# Starts Kestrova. The first run installs what is missing, builds the program
# and seeds the data folder (default ~/.local/share/kestrova, or the folder
# given as the first argument) with the sample database and settings; later
# runs start at once on the data the folder holds.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
data="${1:-$HOME/.local/share/kestrova}"
bin="$root/build/release/bin"
sample="$root/build/release/data/sample"

if [ ! -x "$bin/kestrova" ] || [ ! -e "$bin/kestrova.html" ] || [ ! -x "$bin/zarnex" ] || [ ! -e "$sample/sample.nxt" ]; then
  echo "building Kestrova; the first run takes a few minutes"
  (cd "$root" && scripts/install-deps.sh &&
   cmake --preset release &&
   cmake --build --preset release -j"$(nproc)" --target kestrova zarnex sample_database)
fi

if [ ! -e "$data/sample.nxt" ]; then
  mkdir -p "$data"
  cp -n "$sample"/sample.{nxt,idx,fdx,sym} "$data"/
  cp -n "$root"/data/sample/{samport.txt,portfolios.ini,standard.ini,kestrova.ini,custom.ini,sources.txt,hsources.txt,filters.txt} "$data"/
fi

# The program works in its start-up folder; custom indicators such as zarnex
# are found on the PATH.
echo "starting Kestrova in $data"
cd "$data"
export PATH="$bin:$PATH"
exec "$bin/kestrova" "${@:2}"
