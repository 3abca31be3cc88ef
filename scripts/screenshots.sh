#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the pictures of the README and the user guide again: runs the
# built program with three persons on a private X server with a window
# manager, photographs the main window with its legend and interpretation
# window, two dialogs and the printer dialog, prints the page into a PDF
# file and turns it into a picture. The pictures go to docs/screenshots/.
# The chart shows the days around the day the script runs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --screenshots
out=$PWD/docs/screenshots
mkdir -p "$out"

# The program as scripts/run.sh builds it, in its tree.
scripts/build-run.sh >/dev/null

# A portable copy in a private directory, so the user's own files stay out.
work=$(mktemp -d)
xpid="" wmpid="" pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp build/run/bin/cyclarin build/run/bin/libcyclarin-window.so build/run/bin/*.DLL "$work/"
printf 'Anna Berg;7;3;1961;\r\nBen Okafor;12;11;1990;\r\nClara Jansen;23;6;1984;\r\nDavid Roca;2;2;1975;\r\nEva Lindqvist;30;9;2001;\r\n' >"$work/CYC.DAT"
cat >"$work/CYC.INI" <<'INI'
[Cyclarin]
Language=0
NumDays=31
LDay1=7
LMonth1=3
LYear1=1961
Name1=Anna Berg
LDay2=12
LMonth2=11
LYear2=1990
Name2=Ben Okafor
LDay3=23
LMonth3=6
LYear3=1984
Name3=Clara Jansen
LegendVisible=1
InterpretationVisible1=1
INI
cat >"$work/profile.ini" <<'INI'
[PM_National]
iCountry=44
iDate=1
sDate=.
[PM_ControlPanel]
LogoDisplayTime=0
INI
mkdir -m 700 "$work/run"

for n in $(seq 150 199); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break
done
# -noreset: a reset when the last client leaves would drop the next one.
Xvfb :$n -noreset -screen 0 1290x600x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
export DISPLAY=:$n
openbox >/dev/null 2>&1 &
wmpid=$!
sleep 1

env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run" \
    CYCLARIN_USER_PROFILE="$work/profile.ini" CYCLARIN_PDF_FILE="$work/page.pdf" \
    LANG=C.UTF-8 "$work/cyclarin" >"$work/cyclarin.log" 2>&1 &
pid=$!

window() { xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
shoot() { # window, file: the window with its frame
    sleep 1
    import -frame -window "$1" "$out/$2"
    echo "saved docs/screenshots/$2"
}
dialog() { # keys, file: opens a dialog with its key, photographs it and closes it
    xdotool windowactivate --sync "$main" key "$1"
    sleep 1
    shoot "$(xdotool getactivewindow)" "$2"
    xdotool key Escape
    sleep 0.5
}

main=$(window '^Cyclarin - ')
xdotool windowsize --sync "$main" 860 560 windowmove --sync "$main" 0 22
interpretation=$(window '^Interpretation - ')
xdotool windowsize --sync "$interpretation" 400 330 windowmove --sync "$interpretation" 880 22
xdotool windowmove --sync "$(window '^Legend$')" 880 410
xdotool windowactivate --sync "$main"
sleep 1.5
import -window root "$out/main-window.png"
echo "saved docs/screenshots/main-window.png"

dialog ctrl+o people-dialog.png
dialog ctrl+g view-options.png

# The printer dialog, then its last entry, the PDF file, printed with OK.
xdotool windowactivate --sync "$main" key ctrl+p
sleep 1
shoot "$(xdotool getactivewindow)" print-dialog.png
xdotool key End alt+o
for _ in $(seq 100); do [ -s "$work/page.pdf" ] && break; sleep 0.1; done
sleep 1
pdftoppm -png -r 75 -singlefile "$work/page.pdf" "$out/printed-page"
echo "saved docs/screenshots/printed-page.png"

xdotool windowactivate --sync "$main" key ctrl+q
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
pid=""
