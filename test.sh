#!/usr/bin/env bash
# Installs what is missing, builds Kestrova with the address and undefined-behaviour
# sanitizers and runs every test, then builds the release and runs every test
# again there (freed memory is handed out again at once in the release, as
# users run it).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)"
cmake --preset release
cmake --build --preset release -j "$(nproc)"
ctest --preset release -j "$(nproc)"
