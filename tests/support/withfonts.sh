#!/usr/bin/env bash
# Runs a command with fontconfig seeing the fonts of the named Debian packages
# and no other, under the system's rules for choosing among them, so that what
# the command draws does not depend on the fonts this machine happens to have.
# Fails, saying so, when a package is missing.
# Usage: withfonts.sh package... -- command [argument...]
set -euo pipefail

fail() {
  echo "withfonts.sh: $*" >&2
  exit 1
}

packages=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  packages+=("$1")
  shift
done
[ $# -gt 1 ] && [ ${#packages[@]} -gt 0 ] || fail "usage: withfonts.sh package... -- command [argument...]"
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The packages' own font files, linked into a private folder: a system font
# folder may hold other packages' fonts too.
mkdir "$work/fonts"
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    fail "the font package $p is not installed (scripts/install-deps.sh installs it)"
  files=$(dpkg-query -L "$p" | grep -E '\.(ttf|otf|pfb|t1)$') || fail "the package $p holds no font files"
  while IFS= read -r f; do
    if [ -f "$f" ]; then ln -sf "$f" "$work/fonts/$p-$(basename "$f")"; fi
  done <<<"$files"
done
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig>'
  echo "  <dir>$work/fonts</dir>"
  echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
  echo "  <cachedir>$work/cache</cachedir>"
  echo '</fontconfig>'
} >"$work/fonts.conf"
export FONTCONFIG_FILE="$work/fonts.conf"

# The system's rules may add folders of their own (the user's fonts): any font
# but the packages' would let a check pass on this machine alone.
fc-list --format '%{file}\n' | sort -u >"$work/seen"
[ -s "$work/seen" ] || fail "fontconfig finds none of the fonts of ${packages[*]}"
if other=$(grep -v "^$work/fonts/" "$work/seen"); then
  fail "fontconfig also finds fonts that none of ${packages[*]} holds: $(echo $other)"
fi

status=0
"$@" || status=$?
exit $status
