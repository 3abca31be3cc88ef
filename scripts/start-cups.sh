#!/usr/bin/env bash
# Starts a CUPS daemon with two queues that write PDF files, for the
# printing tests: CyclarinPDF (a colour printer) and CyclarinGray (a
# black-and-white one). Works without systemd and is quick when everything
# is already there. Prints the directory that the PDF files land in, one
# file per queue named after it (CyclarinPDF.pdf, CyclarinGray.pdf).
#
# The queues take the cups-pdf printer description but hand the program's
# PDF through unchanged to CUPS's file device: turning it into PostScript
# and back would lose the text that the tests read from the page.
set -euo pipefail

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export PATH="$PATH:/usr/sbin:/sbin"

for tool in cupsd lpstat lpadmin; do
    command -v "$tool" >/dev/null || { echo "start-cups.sh: $tool is not installed" >&2; exit 1; }
done

ppd_dir=/usr/share/ppd/cups-pdf
ppd="$ppd_dir/CUPS-PDF_opt.ppd"
[ -f "$ppd" ] || ppd="$(ls "$ppd_dir"/*.ppd 2>/dev/null | head -n 1 || true)"
[ -n "$ppd" ] && [ -f "$ppd" ] || { echo "start-cups.sh: no cups-pdf PPD in $ppd_dir" >&2; exit 1; }

out_dir=/var/spool/cups-pdf/cyclarin
$sudo mkdir -p "$out_dir"
$sudo chmod 1777 "$out_dir"

is_running() { lpstat -r 2>/dev/null | grep -q "is running"; }

# Queues may only write files when the file device is allowed.
files_conf=/etc/cups/cups-files.conf
restart=no
if ! grep -qx "FileDevice Yes" "$files_conf" 2>/dev/null; then
    $sudo sed -i -e '/^#*[[:space:]]*FileDevice[[:space:]]/d' "$files_conf"
    echo "FileDevice Yes" | $sudo tee -a "$files_conf" >/dev/null
    restart=yes
fi

if is_running && [ "$restart" = yes ]; then
    pid="$(cat /run/cups/cupsd.pid 2>/dev/null || true)"
    if [ -n "$pid" ]; then
        $sudo kill "$pid"
        for _ in $(seq 50); do is_running || break; sleep 0.1; done
    fi
fi
if ! is_running; then
    $sudo mkdir -p /run/cups
    $sudo cupsd
    for _ in $(seq 100); do is_running && break; sleep 0.1; done
    is_running || { echo "start-cups.sh: cupsd did not start" >&2; exit 1; }
fi

add_queue() { # name, colour (True/False), description
    local name="$1" colour="$2" description="$3"
    local uri="file://$out_dir/$name.pdf"
    if lpstat -v "$name" 2>/dev/null | grep -qF "$out_dir/$name.pdf"; then
        return
    fi
    local queue_ppd
    queue_ppd="$(mktemp --suffix=.ppd)"
    sed -e "s/^\*ColorDevice:.*/*ColorDevice: $colour/" \
        -e "s/^\*NickName:.*/*NickName: \"$description\"/" \
        -e 's/^\*% cupsFilter:.*/&\n*cupsFilter2: "application\/vnd.cups-pdf application\/pdf 0 -"/' \
        "$ppd" >"$queue_ppd"
    $sudo lpadmin -p "$name" -E -v "$uri" -P "$queue_ppd" -D "$description" 2>/dev/null
    rm -f "$queue_ppd"
}
add_queue CyclarinPDF True "Cyclarin colour PDF"
add_queue CyclarinGray False "Cyclarin black and white PDF"
lpstat -d 2>/dev/null | grep -q CyclarinPDF || $sudo lpadmin -d CyclarinPDF

echo "$out_dir"
