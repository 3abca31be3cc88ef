#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need,
# when they are missing (--test: also what the tests need; --screenshots:
# that and a window manager; --bench: the export comparison's tools;
# --fuzz: the fuzzing compiler; --icons: the icon's renderer). Uses sudo
# when not run as root.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n libxcb1-dev
    libfontconfig-dev
    libgtest-dev libbenchmark-dev
    fonts-dejavu-core
)
for option in "$@"; do
    case "$option" in
    --test | --screenshots)
        packages+=(cups cups-client printer-driver-cups-pdf poppler-utils xvfb xauth xdotool imagemagick)
        # the desktop's validators and the Debian package's tools
        packages+=(desktop-file-utils appstream dpkg-dev file lintian)
        # windows under a window manager, and under a headless Wayland compositor
        packages+=(openbox x11-utils weston qt6-wayland)
        # the layout check of the C++ files
        packages+=(clang-format-14)
        # calendar programs that read back the critical days' iCalendar file
        packages+=(python3-icalendar khal calcurse)
        # the accessibility tree, read through a session's AT-SPI bus
        packages+=(dbus-daemon at-spi2-core python3-pyatspi)
        ;;&
    # scripts/screenshots.sh photographs the windows under a window manager
    --screenshots) packages+=(openbox) ;;
    # bench/export-speed.sh compares the export with a matplotlib script.
    --bench) packages+=(python3-matplotlib bc) ;;
    # clang with its libFuzzer and sanitizer runtimes
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    # scripts/make-icons.sh renders the icon's sizes from its drawing.
    --icons) packages+=(librsvg2-bin) ;;
    --test) ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 1 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
