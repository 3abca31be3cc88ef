#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests' private print service (scripts/start-cups.sh) with two more
# queues, four in all, as on a desktop with a few printers: the benchmarks
# measure start-up with them present. The extra queues discard what they
# get.
#
#   scripts/bench-cups.sh DIR     starts it; prints the CUPS_SERVER to use
#   scripts/bench-cups.sh --stop DIR
set -euo pipefail
export PATH="$PATH:/usr/sbin:/sbin"
here="$(dirname "$0")"

if [ "${1:-}" = "--stop" ]; then
    exec "$here/start-cups.sh" --stop "${2:?usage: bench-cups.sh --stop DIR}"
fi
dir="${1:?usage: bench-cups.sh DIR}"
CUPS_SERVER="$("$here/start-cups.sh" "$dir")"
export CUPS_SERVER
ppd="$(ls /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1 || true)"
[ -n "$ppd" ] || { echo "bench-cups.sh: no cups-pdf PPD" >&2; exit 1; }
for name in CyclarinBench3 CyclarinBench4; do
    lpstat -v "$name" >/dev/null 2>&1 ||
        lpadmin -p "$name" -E -v file:///dev/null -P "$ppd" -D "$name" 2>/dev/null
done
echo "$CUPS_SERVER"
