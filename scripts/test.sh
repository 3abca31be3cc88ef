#!/usr/bin/env bash
# Builds Cyclarin with its tests and runs every test: installs what is
# missing, starts a print service with a PDF queue for the printing tests
# and an X server for the tests that need a real window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCYCLARIN_BUILD_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)"

if [ -x scripts/start-cups.sh ]; then
    scripts/start-cups.sh || echo "test.sh: no print service; the printing test against it will be skipped"
fi

xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
    for n in $(seq 90 120); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break
    done
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
    export CYCLARIN_TEST_DISPLAY=:$n
fi
trap '[ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; true' EXIT

ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
