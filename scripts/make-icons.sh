#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the icon's PNG sizes from its SVG, the one drawing of it. Run
# after changing resources/icons/org.cyclarin.Cyclarin.svg and commit the
# results; the build only copies them. Installs rsvg-convert (librsvg2-bin)
# when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --icons
cd resources/icons
command -v rsvg-convert >/dev/null || { echo "make-icons.sh: rsvg-convert is not installed (apt-get install librsvg2-bin)" >&2; exit 1; }
id=org.cyclarin.Cyclarin
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$id.svg" -o "hicolor/${size}x${size}/apps/$id.png"
done
