#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times exporting nine persons over 90 days to a 1920 x 1080 PNG, start to
# exit, with `cyclarin --export` and with the matplotlib script beside this
# one, and prints the median of each and their ratio.
#   bench/export-speed.sh [path/to/cyclarin] [runs]
# Needs Debian's python3-matplotlib (scripts/install-deps.sh --bench).
set -euo pipefail
# A failing run inside $(...) ends the script too.
shopt -s inherit_errexit
here="$(cd "$(dirname "$0")" && pwd)"
cyclarin="${1:-$here/../build/run/bin/cyclarin}" # as scripts/run.sh builds it
# Without a program named, the one of scripts/run.sh, built when it must be.
[ -n "${1:-}" ] || "$here/../scripts/build-run.sh" >/dev/null
[ -x "$cyclarin" ] || { echo "export-speed.sh: $cyclarin is not a program" >&2; exit 1; }
runs="${2:-11}"
python=/usr/bin/python3 # Debian's, whatever python comes first on PATH
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

persons=()
for k in 1 2 3 4 5 6 7 8 9; do
    persons+=(--person "Person $k;$k;$k;$((1950 + k))")
done

# Median wall time in seconds of running the command $runs times.
median() {
    local times=()
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s.%N)
        "$@" >/dev/null
        end=$(date +%s.%N)
        times+=("$(echo "$end - $start" | bc -l)")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

ours=$(median "$cyclarin" --export "$out/cyclarin.png" "${persons[@]}" --days 90 --size 1920x1080)
theirs=$(median "$python" "$here/matplotlib_chart.py" "$out/matplotlib.png")
printf 'cyclarin --export:  %.3f s\n' "$ours"
printf 'matplotlib script:  %.3f s\n' "$theirs"
printf 'ratio:              %.1f x\n' "$(echo "$theirs / $ours" | bc -l)"
