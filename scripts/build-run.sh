#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program as scripts/run.sh starts it, in build/run/, with what
# building needs installed first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCYCLARIN_BUILD_TESTS=OFF >/dev/null
cmake --build build/run -j"$(nproc)" --target cyclarin
