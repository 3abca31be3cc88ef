#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The comparison for export-speed.sh: the same chart as `cyclarin --export`
(nine persons, one band each, four cycles, 90 days, dashed day grid, weekday
and day labels, the current day highlighted) drawn with matplotlib and saved
as a 1920 x 1080 PNG."""
import datetime
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

PERIODS = (23, 28, 33, 38)
COLOURS = ("red", "darkgreen", "yellow", "blue")
WEEKDAYS = ("Mo", "Tu", "We", "Th", "Fr", "Sa", "Su")


def main(path, days=90):
    births = [datetime.date(1950 + k, k, k) for k in range(1, 10)]
    current = datetime.date(2026, 12, 22)
    first = current - datetime.timedelta(days=days // 4)

    fig = plt.figure(figsize=(19.2, 10.8), dpi=100)
    fig.patch.set_facecolor("#cccccc")
    axes = fig.subplots(len(births), 1, sharex=True, gridspec_kw={"hspace": 0})
    for axis, birth in zip(axes, births):
        axis.set_facecolor("#cccccc")
        age = (first - birth).days
        xs = [i / 2 for i in range(2 * days + 1)]
        for period, colour in zip(PERIODS, COLOURS):
            ys = [math.sin(2 * math.pi * (x + age) / period) for x in xs]
            axis.plot(xs, ys, color=colour, linewidth=1)
        axis.axhline(0, color="black", linewidth=1)
        for d in range(1, days):
            axis.axvline(d, color="black", linewidth=0.5, linestyle="--")
        c = (current - first).days
        axis.axvspan(c, c + 1, color="white")
        axis.set_xlim(0, days)
        axis.set_ylim(-1.05, 1.05)
        axis.set_yticks([])
    labels = []
    for d in range(days):
        day = first + datetime.timedelta(days=d)
        labels.append(f"{WEEKDAYS[day.weekday()]}\n{day.day}")
    axes[-1].set_xticks([d + 0.5 for d in range(days)])
    axes[-1].set_xticklabels(labels, fontsize=6)
    fig.subplots_adjust(left=0, right=1, top=1, bottom=0.06)
    fig.savefig(path, dpi=100, facecolor=fig.get_facecolor())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "matplotlib-chart.png")
