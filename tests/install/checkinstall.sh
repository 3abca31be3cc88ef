#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and checks what a desktop finds
# there: every file in its place, the desktop entry and the metadata clean
# under the desktop's own validators, one application id throughout, and
# the metadata's newest release the project's version.
#   checkinstall.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1 version=$2 id=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
    bin/cyclarin
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man1/cyclarin.1.gz
    share/doc/cyclarin/guide.md
    share/doc/cyclarin/changelog.gz
    share/doc/cyclarin/LICENSE
)
# One module for each row of the language table.
modules=$(cmake -P "$(dirname "$0")/../../cmake/languagetable.cmake")
for module in $modules; do
    expected+=("share/cyclarin/$module")
done
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/cyclarin" ] || fail "bin/cyclarin is not executable"
# The window module in its private directory, where the installed program finds it.
find "$prefix" -path "$prefix/lib*/cyclarin/libcyclarin-window.so" | grep -q . ||
    fail "not installed: the window module"
shot="$prefix/chart.png"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$prefix/config" XDG_DATA_HOME="$prefix/data" \
    "$prefix/bin/cyclarin" --export "$shot" --person "Anna;5;1;1996" ||
    fail "the installed program does not export a chart"
[ -s "$shot" ] || fail "the installed program's export is empty"
rm -f "$shot"
if readelf -d "$prefix/bin/cyclarin" | grep -qE 'NEEDED.*(Qt6Gui|Qt6Widgets|xcb|fontconfig)'; then
    fail "bin/cyclarin needs a GUI library"
fi
for file in "$prefix"/share/icons/hicolor/*/apps/*.png; do
    size=$(basename "$(dirname "$(dirname "$file")")")
    actual=$(identify -format '%wx%h' "$file" 2>/dev/null || echo unknown)
    [ "$actual" = "$size" ] || fail "$file is $actual, not $size"
done

desktop="$prefix/share/applications/$id.desktop"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
for key in Name GenericName Comment; do
    for lang in de nl es ca; do
        grep -q "^$key\[$lang\]=." "$desktop" || fail "$key has no $lang text"
    done
done

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
if grep -qE '^[EW]:' <<<"$out"; then fail "appstreamcli validate: $out"; fi
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"
for lang in de nl es ca; do
    grep -q "<summary xml:lang=\"$lang\">" "$metainfo" || fail "the summary has no $lang text"
    grep -q "<p xml:lang=\"$lang\">" "$metainfo" || fail "the description has no $lang text"
done
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the metadata's newest release is $newest, the project's version $version"

# The guide's pictures lie beside it.
doc="$prefix/share/doc/cyclarin"
for picture in $(grep -o '](screenshots/[^)]*)' "$doc/guide.md" | sed 's/^](//; s/)$//'); do
    [ -f "$doc/$picture" ] || fail "the guide shows $picture, which is not installed"
done

man=$(gzip -dc "$prefix/share/man/man1/cyclarin.1.gz")
grep -q "Cyclarin $version" <<<"$man" || fail "the manual page does not name version $version"
if command -v groff >/dev/null; then
    out=$(groff -man -ww -z <<<"$man" 2>&1)
    [ -z "$out" ] || fail "groff: $out"
fi
newest=$(gzip -dc "$doc/changelog.gz" | head -n 1 | sed -n 's/^cyclarin (\([^)]*\)).*/\1/p')
[ "$newest" = "$version" ] || fail "the changelog's newest entry is $newest, the project's version $version"

exit $failed
