#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private CUPS daemon for the printing tests, with its own
# configuration, spool, logs and socket in DIR, and two queues that write
# PDF files: CyclarinPDF (a colour printer) and CyclarinGray (a
# black-and-white one). The system's CUPS configuration and daemon are left
# alone, and several runs can each have their own daemon at once.
#
#   scripts/start-cups.sh DIR     starts it; prints the CUPS_SERVER to use
#   scripts/start-cups.sh --stop DIR
#
# DIR and the directories above it must be open to the lp user, who runs
# the print filters. The PDF files land in DIR/pdf, one file per queue named after it
# (CyclarinPDF.pdf, CyclarinGray.pdf); `lpstat -v` names them too.
#
# The queues take the cups-pdf printer description but hand the program's
# PDF through unchanged to CUPS's file device: turning it into PostScript
# and back would lose the text that the tests read from the page.
set -euo pipefail
export PATH="$PATH:/usr/sbin:/sbin"

fail() { echo "start-cups.sh: $*" >&2; exit 1; }

if [ "${1:-}" = "--stop" ]; then
    dir="${2:?usage: start-cups.sh --stop DIR}"
    pid="$(cat "$dir/cupsd.pid" 2>/dev/null || true)"
    if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -f "$dir/cupsd.pid"
    exit 0
fi

dir="${1:?usage: start-cups.sh DIR}"
for tool in cupsd lpstat lpadmin; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

ppd_dir=/usr/share/ppd/cups-pdf
ppd="$ppd_dir/CUPS-PDF_opt.ppd"
[ -f "$ppd" ] || ppd="$(ls "$ppd_dir"/*.ppd 2>/dev/null | head -n 1 || true)"
[ -n "$ppd" ] && [ -f "$ppd" ] || fail "no cups-pdf PPD in $ppd_dir"

mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
socket="$dir/cups.sock"
# A Unix socket path must fit in 108 bytes.
[ ${#socket} -lt 100 ] || fail "the path $socket is too long for a socket"
mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state,log,pdf}
# The daemon runs its filters as the lp user, who must reach the spool and
# write the PDF files; the daemon itself wants its files owned by root.
chmod 755 "$dir"
chmod 1777 "$dir/pdf"
if [ "$(id -u)" -eq 0 ] && id lp >/dev/null 2>&1 && command -v runuser >/dev/null; then
    runuser -u lp -- test -x "$dir" || fail "the lp user cannot enter $dir (open its parents with chmod o+x)"
fi

cat >"$dir/etc/cupsd.conf" <<EOF
Listen $socket
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
LogLevel warn
MaxLogSize 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
FileDevice Yes
EOF

export CUPS_SERVER="$socket"
is_running() { lpstat -r 2>/dev/null | grep -q "is running"; }

if ! is_running; then
    rm -f "$socket"
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        </dev/null >>"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    for _ in $(seq 100); do is_running && break; sleep 0.1; done
    is_running || fail "cupsd did not start; see $dir/log/error_log"
fi

add_queue() { # name, colour (True/False), description
    local name="$1" colour="$2" description="$3"
    lpstat -v "$name" 2>/dev/null | grep -qF "$dir/pdf/$name.pdf" && return
    local queue_ppd="$dir/spool/tmp/$name.ppd"
    sed -e "s/^\*ColorDevice:.*/*ColorDevice: $colour/" \
        -e "s/^\*NickName:.*/*NickName: \"$description\"/" \
        -e 's/^\*% cupsFilter:.*/&\n*cupsFilter2: "application\/vnd.cups-pdf application\/pdf 0 -"/' \
        "$ppd" >"$queue_ppd"
    lpadmin -p "$name" -E -v "file://$dir/pdf/$name.pdf" -P "$queue_ppd" -D "$description" ||
        fail "could not add the queue $name"
    rm -f "$queue_ppd"
}
add_queue CyclarinPDF True "Cyclarin colour PDF"
add_queue CyclarinGray False "Cyclarin black and white PDF"
lpstat -d 2>/dev/null | grep -q CyclarinPDF || lpadmin -d CyclarinPDF

echo "$socket"
