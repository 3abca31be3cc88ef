#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a flood of the second-start socket costs a running copy: the
# program runs offscreen, and a process of the same user floods its socket
# for some seconds in each of three ways (connections held without a word,
# connections made and dropped at once, activation requests), one after the
# other. For each the script prints the processor time the program used
# (utime + stime from /proc/PID/stat) as a share of one core, and how long
# a second start took during the flood, with its status. A quiet stretch
# of the same length comes first, for the program's cost at rest. With
# DISPLAY set the program shows its window there, where an activation
# costs what it costs on a desktop.
#   bench/channel-flood.sh [path/to/cyclarin] [seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cyclarin="${1:-$here/../build/run/bin/cyclarin}" # as scripts/run.sh builds it
# Without a program named, the one of scripts/run.sh, built when it must be.
[ -n "${1:-}" ] || "$here/../scripts/build-run.sh" >/dev/null
[ -x "$cyclarin" ] || { echo "channel-flood.sh: $cyclarin is not a program" >&2; exit 1; }
seconds="${2:-10}"
python=/usr/bin/python3 # Debian's, whatever python comes first on PATH
work="$(mktemp -d "${TMPDIR:-/tmp}/cyclarin-flood.XXXXXX")"
pid=""
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime"
printf '[PM_ControlPanel]\nLogoDisplayTime=0\n' >"$work/userprofile.ini"
if [ -n "${DISPLAY:-}" ]; then export QT_QPA_PLATFORM=xcb; else export QT_QPA_PLATFORM=offscreen; fi
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export CYCLARIN_USER_PROFILE="$work/userprofile.ini"
socket="$work/runtime/QVMK-CyclarinSem.socket"

"$cyclarin" 2>"$work/stderr" &
pid=$!
for _ in $(seq 100); do
    [ -S "$socket" ] && break
    sleep 0.1
done
[ -S "$socket" ] || { echo "channel-flood.sh: the program did not listen" >&2; exit 1; }
sleep 2 # past the start's own work

ticks() { # utime + stime of the program, in clock ticks
    awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"
}

flood() { # kind: hold, churn or activate; runs until killed
    "$python" - "$socket" "$1" <<'PY'
import collections, socket, sys
path, kind = sys.argv[1], sys.argv[2]
held = collections.deque()
while True:
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.setblocking(False)
    try:
        s.connect(path)
    except OSError:
        s.close()
        continue
    if kind == "hold":
        held.append(s)
        if len(held) > 900:
            held.popleft().close()
        continue
    try:
        s.send(b"ACTIVATE\n" if kind == "activate" else b"x\n")
    except OSError:
        pass
    s.close()
PY
}

hz=$(getconf CLK_TCK)
printf '%-9s %12s %14s\n' flood "% of a core" "second start"
for kind in none hold churn activate; do
    before=$(ticks)
    start=$(date +%s.%N)
    flooder=""
    if [ "$kind" != none ]; then
        flood "$kind" &
        flooder=$!
    fi
    sleep "$(echo "$seconds / 2" | bc -l)"
    second_start=$(date +%s.%N)
    status=0
    "$cyclarin" 2>/dev/null || status=$?
    took=$(echo "$(date +%s.%N) - $second_start" | bc -l)
    end_at=$(echo "$start + $seconds" | bc -l)
    left=$(echo "$end_at - $(date +%s.%N)" | bc -l)
    if [ "$(echo "$left > 0" | bc -l)" = 1 ]; then sleep "$left"; fi
    if [ -n "$flooder" ]; then kill "$flooder" && wait "$flooder" 2>/dev/null || true; fi
    elapsed=$(echo "$(date +%s.%N) - $start" | bc -l)
    used=$(($(ticks) - before))
    printf '%-9s %12.2f %10.2f s, %d\n' "$kind" "$(echo "100 * $used / $hz / $elapsed" | bc -l)" \
        "$took" "$status"
done
kill -0 "$pid" || { echo "channel-flood.sh: the program ended:" >&2; cat "$work/stderr" >&2; exit 1; }
