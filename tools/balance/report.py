#!/usr/bin/env python3
"""The level-balance report: every level of the level list is played by every
graded bot of battle-sim (novice, intermediate, full) with seeds 1 to 20, the
runs spread over the machine's cores, and the results are written to
docs/balance-report.md with a plot of the win times (docs/balance-report.png).

    python3 tools/balance/report.py                    # the report
    python3 tools/balance/report.py --apply-star-times # and the star times
    python3 tools/balance/report.py --levels 0,5 --seeds 3 --out /tmp/r

--apply-star-times writes the star times that the rule of docs/balance.md
derives from the full bot's win times into the level sources
(tools/levels/src/Level_NN.json, the `starTimes` line); run
`python3 tools/levels/make_levels.py` afterwards to carry them into the assets.

battle-sim is taken from build/bin (or --sim). The plot needs pycairo
(Debian's python3-cairo); when the interpreter on the PATH lacks it the
script runs itself again with /usr/bin/python3.
"""
import argparse
import concurrent.futures
import json
import math
import os
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

try:
    import cairo
except ImportError:
    cairo = None
    if Path("/usr/bin/python3").exists() and Path(sys.executable).resolve() != Path("/usr/bin/python3").resolve():
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)

ROOT = Path(__file__).resolve().parents[2]
RESOURCES = ROOT / "assets" / "Resources"
SOURCES = ROOT / "tools" / "levels" / "src"
BOTS = ("novice", "intermediate", "full")
COMPUTERS = ("Zombies", "Toasters", "Frog")
# Level time a run may take before it counts as not won. The longest shipped
# one-star time is well below it.
LIMIT = 900
# Level times at which the computer's towns are counted (player idle).
EXPANSION_TIMES = (0, 10, 20, 30, 40, 50, 60)


# --- the star-time rule (docs/balance.md) -----------------------------------

def round_up(value, step=5):
    return int(math.ceil(value / step) * step)


def star_times(full_times):
    """One, two and three star times from the full bot's win times (seconds)."""
    median = statistics.median(full_times)
    slowest = max(full_times)
    # A rare slow win (a siege that dragged on) must not make the star free
    # for everyone: the one-star time stays within three medians.
    one = round_up(min(max(1.5 * median, 1.15 * slowest), 3 * median))
    two = min(round_up(1.1 * median), one - 5)
    three = min(round_up(0.8 * median), two - 5)
    return [one, two, max(three, 5)]


# --- running battle-sim ------------------------------------------------------

def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def level_list():
    config = read_json(RESOURCES / "Configs" / "Levels" / "LevelsConfig.json")
    return [RESOURCES / (entry + ".json") for entry in config["mapSaves"]]


def tier_starts():
    return read_json(RESOURCES / "Configs" / "Base" / "TierConfig.json")["tierLevelsStart"]


def tier_of(index, starts):
    return sum(1 for start in starts if start <= index)


def run_sim(sim, asset, args):
    command = [str(sim), str(asset), "--resources", str(RESOURCES)] + args
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed: {done.stderr.strip()}")
    return json.loads(done.stdout)


def battle(sim, asset, bot, seed):
    state = run_sim(sim, asset, [f"--bot={bot}", "--seed", str(seed), "--seconds", str(LIMIT)])
    won = state["result"] == "victory"
    return {"won": won, "time": state["stats"]["levelFinishTime"] if won else None, "result": state["result"]}


def expansion(sim, asset, seconds):
    state = run_sim(sim, asset, ["--seed", "1", "--seconds", str(seconds)])
    towns = [t for t in state["towns"] if t["kind"] == "Town"]
    return {
        "computer": sum(1 for t in towns if t["owner"] in COMPUTERS),
        "player": sum(1 for t in towns if t["owner"] == "Nyan"),
        "result": state["result"],
    }


# --- the report ----------------------------------------------------------------

def spread(times):
    if not times:
        return "–"
    return f"{min(times):.0f}–{max(times):.0f}"


def median_text(times):
    return f"{statistics.median(times):.0f}" if times else "–"


def win_text(runs):
    """The share won; the rest split into defeats and runs that were still
    undecided at the time limit (a siege that never ends)."""
    won = sum(r["won"] for r in runs)
    text = f"{100 * won / len(runs):.0f} %"
    lost = sum(r["result"] == "defeat" for r in runs)
    undecided = len(runs) - won - lost
    details = [f"{n} {what}" for n, what in ((lost, "lost"), (undecided, "undecided")) if n]
    return text + (f" ({', '.join(details)})" if details else "")


def expansion_text(points):
    cells = []
    for seconds, point in zip(EXPANSION_TIMES, points):
        if point["result"] == "defeat":
            cells.append(f"lost by {seconds}")
            break
        cells.append(str(point["computer"]))
    return " → ".join(cells)


def write_markdown(path, levels, results, expansions, seeds, tiers, plot_name, elapsed):
    lines = [
        "# Level balance",
        "",
        "Generated by `python3 tools/balance/report.py` (do not edit by hand): every level "
        f"played by each graded bot of `battle-sim` with seeds 1 to {seeds}, up to {LIMIT} s of level time. "
        f"The run took {elapsed:.0f} s on {os.cpu_count()} cores.",
        "",
        f"![Win time per level and bot]({plot_name})",
        "",
        "Win rate: share of the seeds won, with the defeats and the runs still undecided at the "
        "time limit. Median and spread: level time (s) of the won runs. "
        "Full inside one star: the seeds the full bot wins inside the one-star time. Star times: the level's own (one, two, three stars) and what the rule of "
        "`docs/balance.md` derives from the full bot's times. Expansion: ordinary towns held by the "
        "computer factions at 0, 10, …, 60 s with the player idle (seed 1).",
        "",
        "| level | tier | novice win | novice median (spread) | intermediate win | intermediate median (spread) "
        "| full win | full median (spread) | full inside one star | star times | rule | expansion 0–60 s |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for index, asset in enumerate(levels):
        row = [asset.stem, str(tiers[index])]
        for bot in BOTS:
            runs = results[(index, bot)]
            times = [r["time"] for r in runs if r["won"]]
            row.append(win_text(runs))
            row.append(f"{median_text(times)} ({spread(times)})")
        full = [r["time"] for r in results[(index, "full")] if r["won"]]
        stars = read_json(asset)["starTimes"]
        row.append(f"{sum(t < stars[0] for t in full)}/{len(results[(index, 'full')])}")
        row.append("/".join(str(int(t)) for t in stars))
        row.append("/".join(str(t) for t in star_times(full)) if full else "–")
        row.append(expansion_text(expansions[index]))
        lines.append("| " + " | ".join(row) + " |")
    lines += ["", "## Per tier", "",
              "| tier | levels | novice win | intermediate win | full win | full median win time |",
              "|---|---|---|---|---|---|"]
    for tier in sorted({tiers[i] for i in range(len(levels))}):
        members = [i for i in range(len(levels)) if tiers[i] == tier]
        row = [str(tier), f"{levels[members[0]].stem}–{levels[members[-1]].stem}"]
        for bot in BOTS:
            runs = [r for i in members for r in results[(i, bot)]]
            row.append(f"{100 * sum(r['won'] for r in runs) / len(runs):.0f} %")
        full = [r["time"] for i in members for r in results[(i, "full")] if r["won"]]
        row.append(median_text(full))
        lines.append("| " + " | ".join(row) + " |")
    lines.append("")
    Path(path).write_text("\n".join(lines), encoding="utf-8")


# --- the plot -------------------------------------------------------------------

COLOURS = {"novice": (0.20, 0.55, 0.25), "intermediate": (0.15, 0.40, 0.75), "full": (0.85, 0.45, 0.10)}


def write_plot(path, levels, results, tiers):
    width, height = 1200, 600
    left, right, top, bottom = 80, 30, 60, 70
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    cr = cairo.Context(surface)
    cr.set_source_rgb(1, 1, 1)
    cr.paint()
    count = len(levels)
    all_times = [r["time"] for r in (r for runs in results.values() for r in runs) if r["won"]]
    stars = [read_json(asset)["starTimes"][0] for asset in levels]
    top_time = round_up(max(all_times + stars + [60]) * 1.08, 60)
    plot_w, plot_h = width - left - right, height - top - bottom

    def x_of(index):
        return left + plot_w * (index + 0.5) / count

    def y_of(seconds):
        return top + plot_h * (1 - seconds / top_time)

    # Tiers: alternating shades behind their levels, each named at the top.
    cr.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    for tier in sorted({tiers[i] for i in range(count)}):
        members = [i for i in range(count) if tiers[i] == tier]
        x0 = left + plot_w * members[0] / count
        x1 = left + plot_w * (members[-1] + 1) / count
        shade = 0.93 if tier % 2 else 0.86
        cr.set_source_rgb(shade, shade, shade + 0.03)
        cr.rectangle(x0, top, x1 - x0, plot_h)
        cr.fill()
        cr.set_source_rgb(0.3, 0.3, 0.35)
        cr.set_font_size(15)
        label = f"tier {tier}"
        extents = cr.text_extents(label)
        cr.move_to((x0 + x1) / 2 - extents.width / 2, top + 20)
        cr.show_text(label)

    # Axes and grid.
    cr.set_font_size(13)
    step = 60 if top_time <= 600 else 120
    for seconds in range(0, int(top_time) + 1, step):
        cr.set_source_rgb(0.75, 0.75, 0.75)
        cr.set_line_width(1)
        cr.move_to(left, y_of(seconds))
        cr.line_to(width - right, y_of(seconds))
        cr.stroke()
        cr.set_source_rgb(0.2, 0.2, 0.2)
        label = f"{seconds}"
        extents = cr.text_extents(label)
        cr.move_to(left - 8 - extents.width, y_of(seconds) + extents.height / 2)
        cr.show_text(label)
    for index, asset in enumerate(levels):
        label = asset.stem.replace("Level_", "")
        extents = cr.text_extents(label)
        cr.move_to(x_of(index) - extents.width / 2, height - bottom + 20)
        cr.show_text(label)
    cr.set_font_size(14)
    cr.move_to(left + plot_w / 2 - 20, height - 20)
    cr.show_text("level")
    cr.save()
    cr.move_to(24, top + plot_h / 2 + 80)
    cr.rotate(-math.pi / 2)
    cr.show_text("win time (s of level time)")
    cr.restore()

    # One-star times as short dashes.
    cr.set_source_rgb(0.45, 0.1, 0.1)
    cr.set_line_width(2)
    cr.set_dash([5, 4])
    for index, seconds in enumerate(stars):
        cr.move_to(x_of(index) - plot_w / count * 0.45, y_of(seconds))
        cr.line_to(x_of(index) + plot_w / count * 0.45, y_of(seconds))
        cr.stroke()
    cr.set_dash([])

    # Per bot: the spread as a bar, the median as a dot joined level to level;
    # a level won on fewer than half the seeds gets an open ring at the top.
    offsets = {"novice": -0.2, "intermediate": 0.0, "full": 0.2}
    for bot in BOTS:
        r, g, b = COLOURS[bot]
        points = []
        for index in range(count):
            runs = results[(index, bot)]
            times = [run["time"] for run in runs if run["won"]]
            x = x_of(index) + offsets[bot] * plot_w / count
            if times:
                cr.set_source_rgba(r, g, b, 0.55)
                cr.set_line_width(5)
                cr.move_to(x, y_of(min(times)))
                cr.line_to(x, y_of(max(times)))
                cr.stroke()
            if len(times) * 2 >= len(runs):
                points.append((x, y_of(statistics.median(times))))
            else:
                points.append(None)
                cr.set_source_rgb(r, g, b)
                cr.set_line_width(2)
                cr.arc(x, top + 40, 6, 0, 2 * math.pi)
                cr.stroke()
        cr.set_source_rgb(r, g, b)
        cr.set_line_width(2)
        previous = None
        for point in points:
            if point and previous:
                cr.move_to(*previous)
                cr.line_to(*point)
                cr.stroke()
            previous = point
        for point in points:
            if point:
                cr.arc(point[0], point[1], 5, 0, 2 * math.pi)
                cr.fill()

    # Legend.
    cr.set_font_size(14)
    x = left
    for bot in BOTS:
        cr.set_source_rgb(*COLOURS[bot])
        cr.arc(x + 6, 30, 6, 0, 2 * math.pi)
        cr.fill()
        cr.set_source_rgb(0.1, 0.1, 0.1)
        cr.move_to(x + 18, 35)
        label = f"{bot} bot"
        cr.show_text(label)
        x += 18 + cr.text_extents(label).x_advance + 30
    cr.set_source_rgb(0.45, 0.1, 0.1)
    cr.set_line_width(2)
    cr.set_dash([5, 4])
    cr.move_to(x, 30)
    cr.line_to(x + 30, 30)
    cr.stroke()
    cr.set_dash([])
    cr.set_source_rgb(0.1, 0.1, 0.1)
    cr.move_to(x + 38, 35)
    cr.show_text("one-star time     bar: spread, dot: median, ○: won on fewer than half the seeds")
    surface.write_to_png(str(path))


# --- star times into the level sources --------------------------------------

STAR_LINE = re.compile(r'("starTimes"\s*:\s*)\[[^\]]*\]')


def apply_star_times(levels, results):
    for index, asset in enumerate(levels):
        full = [r["time"] for r in results[(index, "full")] if r["won"]]
        source = SOURCES / asset.name
        if not full:
            print(f"{asset.stem}: the full bot never won; star times left as they are", file=sys.stderr)
            continue
        if not source.exists():
            print(f"{asset.stem}: no level source {source}", file=sys.stderr)
            continue
        text = source.read_text(encoding="utf-8")
        times = star_times(full)
        new_text, found = STAR_LINE.subn(lambda m: m.group(1) + json.dumps(times), text, count=1)
        if not found:
            # The generator needs the field; a source without it gets it after
            # its first line.
            new_text = text.replace("{", "{\n  \"starTimes\": " + json.dumps(times) + ",", 1)
        source.write_text(new_text, encoding="utf-8")
        print(f"{asset.stem}: starTimes {times}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", default=str(ROOT / "build" / "bin" / "battle-sim"))
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--levels", help="comma-separated level indices (default: all)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--out", default=str(ROOT / "docs"), help="folder for balance-report.md and .png")
    parser.add_argument("--apply-star-times", action="store_true")
    args = parser.parse_args()

    start = time.monotonic()
    every = level_list()
    chosen = [int(i) for i in args.levels.split(",")] if args.levels else range(len(every))
    levels = [every[i] for i in chosen]
    # Tiers are counted on the whole list, so a subset keeps its levels' tiers.
    starts = tier_starts()
    tiers = [tier_of(i, starts) for i in chosen]
    seeds = range(1, args.seeds + 1)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        battles = {(i, bot, seed): pool.submit(battle, args.sim, levels[i], bot, seed)
                   for i in range(len(levels)) for bot in BOTS for seed in seeds}
        growth = {(i, t): pool.submit(expansion, args.sim, levels[i], t)
                  for i in range(len(levels)) for t in EXPANSION_TIMES}
        results = {(i, bot): [battles[(i, bot, seed)].result() for seed in seeds]
                   for i in range(len(levels)) for bot in BOTS}
        expansions = {i: [growth[(i, t)].result() for t in EXPANSION_TIMES] for i in range(len(levels))}

    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    write_plot(out / "balance-report.png", levels, results, tiers)
    elapsed = time.monotonic() - start
    write_markdown(out / "balance-report.md", levels, results, expansions, args.seeds,
                   tiers, "balance-report.png", elapsed)
    if args.apply_star_times:
        apply_star_times(levels, results)
    print(f"wrote {out / 'balance-report.md'} and {out / 'balance-report.png'} in {elapsed:.0f} s")


if __name__ == "__main__":
    main()
