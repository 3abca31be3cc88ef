#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built Debian package without installing it: its name, that it
# holds the program, its modules, desktop entry, metadata, icons, manual
# page, changelog and guide in their places, that its dependencies were
# read from the binary, and what lintian finds.
#   check-package.sh cyclarin_<version>_<arch>.deb
set -euo pipefail
deb=$1
id=org.cyclarin.Cyclarin
failed=0
fail() { echo "check-package.sh: $*" >&2; failed=1; }

field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version) arch=$(field Architecture)
[ "$(basename "$deb")" = "cyclarin_${version}_${arch}.deb" ] || fail "named $(basename "$deb")"
[ "$(field Package)" = cyclarin ] || fail "the package is called $(field Package)"

# The package names of a relation field, one a line.
names() { field "$1" | tr ',' '\n' | awk '{print $1}'; }
depends=$(names Depends)
for needed in libqt6widgets6 libqt6printsupport6 libc6 libstdc++6 qt6-translations-l10n; do
    grep -qxF "$needed" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
done
names Recommends | grep -qxF qt6-wayland || fail "does not recommend qt6-wayland"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(
    ./usr/bin/cyclarin
    ./usr/share/applications/$id.desktop
    ./usr/share/metainfo/$id.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/$id.svg
    ./usr/share/man/man1/cyclarin.1.gz
    ./usr/share/doc/cyclarin/guide.md
    ./usr/share/doc/cyclarin/copyright
    ./usr/share/doc/cyclarin/changelog.gz
)
# One module for each row of the language table.
modules=$(cmake -P "$(dirname "$0")/../cmake/languagetable.cmake")
for module in $modules; do
    expected+=("./usr/share/cyclarin/$module")
done
for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    grep -qxF "$file" <<<"$contents" || fail "does not hold $file"
done
grep -qE '^\./usr/lib/([^/]+/)?cyclarin/libcyclarin-window\.so$' <<<"$contents" ||
    fail "does not hold the window module"
# Nothing outside /usr, and no build or test leftovers.
if grep -vE '^\./usr(/|$)' <<<"$contents" | grep -q .; then fail "holds files outside /usr"; fi
if grep -qE 'test_|benchmark_|\.a$' <<<"$contents"; then fail "holds test or build files"; fi

# Debian's own checks of a package, where lintian is installed.
if command -v lintian >/dev/null; then
    out=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $out"
fi

[ $failed -eq 0 ] && echo "check-package.sh: $(basename "$deb") is complete"
exit $failed
