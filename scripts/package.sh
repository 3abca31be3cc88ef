#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package cyclarin_<version>_<arch>.deb in build-deb/
# and prints its path. Install it with: sudo apt-get install ./<that path>
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for tool in dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing (apt-get install dpkg-dev file)" >&2; exit 1; }
done
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCYCLARIN_BUILD_TESTS=OFF >/dev/null
cmake --build build-deb -j"$(nproc)" >/dev/null
rm -f build-deb/cyclarin_*.deb
(cd build-deb && cpack -G DEB >cpack.log 2>&1) || { cat build-deb/cpack.log >&2; exit 1; }
ls "$PWD"/build-deb/cyclarin_*.deb
