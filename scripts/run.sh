#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Cyclarin and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-run.sh
exec build/run/bin/cyclarin "$@"
