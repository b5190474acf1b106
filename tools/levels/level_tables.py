#!/usr/bin/env python3
"""A table per world of how its levels play, from their solution replays played in the real
game: each level's length (units from the first check point to the flag), the replay's time to
the castle, golds taken, stars reached and revives used, and the world's totals.

  tools/levels/level_tables.py [--game BINARY] [--jobs N] [WORLD ...]

Without worlds: every world with shipped levels. Prints Markdown tables.
"""

import argparse
import concurrent.futures
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import game_driver  # noqa: E402
import measures  # noqa: E402
import replay_levels  # noqa: E402
import solver  # noqa: E402


def row(job):
    name, replay, binary = job
    w, l = name.split("-")
    level = os.path.join(replay_levels.SHIPPED, f"World{w}", f"{w}_{l}.tmj")
    length = measures.measure(level)["length"]
    if not os.path.exists(replay):
        return name, length, None
    return name, length, solver.verify(binary, [], replay)


def table(world, rows):
    lines = [f"World {world}", "", "| level | length | time | golds | stars | revives |",
             "|---|---:|---:|---:|---:|---:|"]
    total = {"length": 0.0, "time": 0.0, "golds": 0, "stars": 0, "revives": 0}
    done = 0
    for name, length, r in rows:
        if not r or not r["finished"]:
            lines.append(f"| {name} | {length:g} | not finished | | | |")
            continue
        done += 1
        lines.append(f"| {name} | {length:g} | {r['time']:.1f} s | {r['golds']} | {r['stars']} | "
                     f"{r['revives']} |")
        total["length"] += length
        total["time"] += r["time"]
        for k in ("golds", "stars", "revives"):
            total[k] += r[k]
    lines.append(f"| all {done} | {total['length']:g} | {total['time'] / 60:.1f} min | "
                 f"{total['golds']} | {total['stars']} of {3 * len(rows)} | {total['revives']} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("worlds", nargs="*", type=int)
    parser.add_argument("--game", default=game_driver.default_binary())
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    # The worlds' levels (the daily challenge's, named C<day>-<stage>, have tables of their own).
    levels = [(n, p) for n, p in replay_levels.shipped_replays() if n.split("-")[0].isdigit()]
    worlds = args.worlds or sorted({int(n.split("-")[0]) for n, _ in levels})
    jobs = [(n, p, args.game) for n, p in levels if int(n.split("-")[0]) in worlds]
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        rows = list(pool.map(row, jobs))
    for w in worlds:
        print(table(w, [r for r in rows if int(r[0].split("-")[0]) == w]))
        print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
