#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Cyclarin in Release and runs every benchmark in one go, each figure
# beside its floor, and prints one table. The in-process benchmarks are the
# Google Benchmark programs build/release/tests/benchmark_*; whole runs of
# the program (start, end, idle) are timed under Xvfb against a bare Qt
# window, with four print queues of a private CUPS daemon present, and
# clicks through the X server against a bare window that repaints as much.
#
# A Google benchmark names its floor in its label: "ratio:<other benchmark
# of the same program>[:<target>]", several separated by blanks.
#
#   scripts/bench.sh              everything
#   BENCH_RUNS=31 scripts/bench.sh   more program starts per figure (15)
#   BENCH_CLICK_RUNS=9 scripts/bench.sh   more runs of 200 clicks (5)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test >/dev/null
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCYCLARIN_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

work="$(mktemp -d "${TMPDIR:-/tmp}/cyclarin-bench.XXXXXX")"
# The print service runs its filters as another user, who must reach it.
chmod 755 "$work"
rows="$work/rows"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    scripts/bench-cups.sh --stop "$work/cups" || true
    rm -rf "$work"
}
trap cleanup EXIT

# In-process figures: CPU time per iteration in nanoseconds.
for program in "$build"/tests/benchmark_*; do
    case "$(basename "$program")" in
    benchmark_startup | benchmark_barewindow | benchmark_xclick | benchmark_clickfloor | \
        benchmark_scriptfloor | benchmark_corefloor) continue ;;
    esac
    echo "bench.sh: $(basename "$program")" >&2
    "$program" --benchmark_format=json 2>/dev/null >"$work/out.json" ||
        echo "bench.sh: $(basename "$program") failed" >&2
    # One field a line in Google Benchmark's JSON; a run ends with "}".
    awk -v program="$(basename "$program")" '
        function value(line) {
            sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line)
            return line
        }
        /"benchmarks": \[/ { inside = 1 }
        !inside { next }
        /^ *"name":/ { name = value($0) }
        /^ *"cpu_time":/ { cpu = value($0) }
        /^ *"time_unit":/ { unit = value($0) }
        /^ *"label":/ { label = value($0) }
        /^ *}/ && name != "" {
            scale = unit == "ms" ? 1e6 : unit == "us" ? 1e3 : unit == "s" ? 1e9 : 1
            printf "gbench|%s|%s|%.1f|%s\n", program, name, cpu * scale, label
            name = ""; label = ""
        }' "$work/out.json" >>"$rows"
done

# Whole runs under a display of our own with four print queues.
for n in $(seq 130 160); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break
done
# -noreset, as a desktop's server never resets: without it the server starts
# over each time its last client leaves, between any two runs here, and
# every start (the floor's too) pays some 12 ms more for that.
Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
if cups_server="$(scripts/bench-cups.sh "$work/cups")"; then
    export CUPS_SERVER="$cups_server"
else
    echo "bench.sh: no private print service; start-up runs without print queues" >&2
fi
# The pointer rests on the chart while the idle cost is measured.
command -v xdotool >/dev/null && DISPLAY=:$n xdotool mousemove 320 300 || true
echo "bench.sh: benchmark_startup" >&2
DISPLAY=:$n "$build"/tests/benchmark_startup --program "$build"/bin/cyclarin \
    --floor "$build"/tests/benchmark_barewindow --runs "${BENCH_RUNS:-15}" |
    sed -e 's/^/run|/' >>"$rows"
echo "bench.sh: script-speed" >&2
bench/script-speed.sh "$build" "${BENCH_RUNS:-15}" | sed -e 's/^/run|/' >>"$rows"
# Clicks and keys through the X server, driven by xdotool, against a bare
# window that repaints the same two columns.
echo "bench.sh: benchmark_xclick" >&2
DISPLAY=:$n "$build"/tests/benchmark_xclick --program "$build"/bin/cyclarin \
    --floor "$build"/tests/benchmark_clickfloor --runs "${BENCH_CLICK_RUNS:-5}" |
    sed -e 's/^/run|/' >>"$rows"

awk -F'|' '
    function show(v, unit) {
        if (unit != "") return sprintf("%.3f %s", v, unit)
        if (v >= 1e6) return sprintf("%.3f ms", v / 1e6)
        if (v >= 1e3) return sprintf("%.2f us", v / 1e3)
        return sprintf("%.0f ns", v)
    }
    $1 == "gbench" { key = $2 "/" $3; time[key] = $4; order[++n] = key; label[key] = $5 }
    $1 == "run" { runs[++m] = $0 }
    END {
        printf "| %-66s | %12s | %12s | %7s | %-14s |\n", "figure", "measured", "floor", "ratio", "target"
        printf "|%s|%s|%s|%s|%s|\n", "--------------------------------------------------------------------",
            "--------------", "--------------", "---------", "----------------"
        for (i = 1; i <= n; ++i) {
            key = order[i]
            split(key, part, "/")
            compared = 0
            c = split(label[key], wants, " ")
            for (j = 1; j <= c; ++j) {
                if (wants[j] !~ /^ratio:/) continue
                split(wants[j], w, ":")
                other = part[1] "/" w[2]
                if (!(other in time) || time[other] == 0) continue
                printf "| %-66s | %12s | %12s | %7.2f | %-14s |\n", key " vs " w[2], show(time[key], ""),
                    show(time[other], ""), time[key] / time[other], (3 in w) ? "ratio " w[3] : ""
                compared = 1
            }
            if (!compared)
                printf "| %-66s | %12s | %12s | %7s | %-14s |\n", key, show(time[key], ""), "", "", ""
        }
        for (i = 1; i <= m; ++i) {
            split(runs[i], r, "|")
            ratio = (r[4] > 0 && r[5] == "ms") ? sprintf("%7.2f", r[3] / r[4]) : "      -"
            printf "| %-66s | %12s | %12s | %7s | %-14s |\n", r[2], show(r[3], r[5]), show(r[4], r[5]), ratio, r[6]
        }
    }' "$rows"
