#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the commands for scripts, start to exit, beside their floors, and
# prints one line per figure for scripts/bench.sh:
#   figure|median ms|floor's median ms|ms|target
# --values and --critical for nine persons over a hundred years, in one
# call, against benchmark_scriptfloor (the same formula and rows through
# printf); and a 90-day --values against benchmark_corefloor (a program
# that makes a QCoreApplication and ends). The outputs are compared first.
#   bench/script-speed.sh BUILD_DIR [runs]
set -euo pipefail
shopt -s inherit_errexit
build="${1:?bench/script-speed.sh BUILD_DIR [runs]}"
runs="${2:-15}"
cyclarin="$build/bin/cyclarin"
floor="$build/tests/benchmark_scriptfloor"
core="$build/tests/benchmark_corefloor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# No settings or register of the user's: the persons come from the command line.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

lines=()
options=()
for k in 1 2 3 4 5 6 7 8 9; do
    lines+=("Person $k;$k;$k;$((1950 + k))")
    options+=(--person "Person $k;$k;$k;$((1950 + k))")
done
for command in values critical; do
    "$cyclarin" --$command "${options[@]}" --from 2000-01-01 --days 36600 >"$work/ours"
    "$floor" $command 2000-01-01 36600 "${lines[@]}" >"$work/floor"
    cmp -s "$work/ours" "$work/floor" ||
        { echo "script-speed.sh: --$command and its floor differ" >&2; exit 1; }
done

# Median wall time in milliseconds of two commands, run in turns.
/usr/bin/python3 - "$runs" "$cyclarin" "$floor" "$core" "${lines[@]}" <<'PYTHON'
import statistics, subprocess, sys, time
runs, cyclarin, floor, core, lines = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
options = [a for line in lines for a in ("--person", line)]

def median_pair(first, second):
    times = ([], [])
    for _ in range(runs):
        for command, bucket in ((first, times[0]), (second, times[1])):
            start = time.perf_counter()
            subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
            bucket.append((time.perf_counter() - start) * 1000)
    return statistics.median(times[0]), statistics.median(times[1])

for command in ("values", "critical"):
    ours, theirs = median_pair(
        [cyclarin, "--" + command, *options, "--from", "2000-01-01", "--days", "36600"],
        [floor, command, "2000-01-01", "36600", *lines])
    print(f"script: --{command}, 9 persons x 36600 days vs printf floor|{ours:.3f}|{theirs:.3f}|ms|ratio 2")
ours, theirs = median_pair(
    [cyclarin, "--values", *options, "--from", "2026-01-01", "--days", "90"], [core])
print(f"script: --values, 9 persons x 90 days vs QCoreApplication|{ours:.3f}|{theirs:.3f}|ms|ratio 1.5")
PYTHON
