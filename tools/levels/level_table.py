#!/usr/bin/env python3
"""Replays every shipped level's replay and prints a table per world (and one for the daily
challenge): each level's length (from its first check point to its flag), the time its replay
takes to the castle, the golds it collects of those the level has, the stars it reaches and the
revives it uses, with the totals.

  tools/levels/level_table.py [--game BINARY] [--jobs N] [--markdown]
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


def level_file_of(replay):
    folder = os.path.basename(os.path.dirname(replay))
    name = os.path.splitext(os.path.basename(replay))[0]
    return os.path.join(replay_levels.SHIPPED, folder, name + ".tmj")


def row(job):
    name, replay, binary = job
    m = measures.measure(level_file_of(replay))
    try:
        r = solver.verify(binary, [], replay) if os.path.exists(replay) else None
    except (game_driver.GameError, ValueError, OSError):
        r = None
    return name, m, r


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=game_driver.default_binary())
    parser.add_argument("--jobs", type=int, default=max(1, min(4, os.cpu_count() or 1)))
    parser.add_argument("--markdown", action="store_true")
    args = parser.parse_args()
    jobs = [(name, path, args.game) for name, path in replay_levels.shipped_replays()]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        rows = list(pool.map(row, jobs))
    groups = {}
    for name, m, r in rows:
        group = "Daily challenge" if name.startswith("C") else f"World {name.split('-')[0]}"
        groups.setdefault(group, []).append((name, m, r))
    failed = 0
    for group, items in groups.items():
        print(f"\n{group}\n")
        head = ["level", "length", "time (s)", "golds", "stars", "revives"]
        print("| " + " | ".join(head) + " |" if args.markdown else
              "  ".join(f"{h:>9}" for h in head))
        if args.markdown:
            print("|" + "---|" * len(head))
        total = [0.0, 0.0, 0, 0, 0, 0]
        for name, m, r in items:
            if r is None or not r["finished"]:
                failed += 1
                cells = [name, f"{m['length']:.0f}", "not finished", "", "", ""]
            else:
                cells = [name, f"{m['length']:.0f}", f"{r['time']:.1f}",
                         f"{r['golds']}/{m['golds']}", str(r["stars"]), str(r["revives"])]
                for i, v in enumerate((m["length"], r["time"], r["golds"], m["golds"],
                                       r["stars"], r["revives"])):
                    total[i] += v
            print("| " + " | ".join(cells) + " |" if args.markdown else
                  "  ".join(f"{c:>9}" for c in cells))
        cells = [f"all {len(items)}", f"{total[0]:.0f}", f"{total[1]:.0f}",
                 f"{total[2]}/{total[3]}", f"{total[4]}/{3 * len(items)}", str(total[5])]
        print("| " + " | ".join(cells) + " |" if args.markdown else
              "  ".join(f"{c:>9}" for c in cells))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
