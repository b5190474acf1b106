#!/usr/bin/env python3
"""Replays the levels' solution replays in the real game and reports how each level went.

  tools/levels/replay_levels.py [--game BINARY] [--mod DIR ...] [REPLAY ...]

Without replay files: every shipped level (assets/Levels/World*/W_L.tmj, and the daily
challenge's assets/Levels/Challenge/D_S.tmj) is replayed from its replay in
tools/levels/replays/World<W>/<W>_<L>.replay (tools/levels/replays/Challenge/<D>_<S>.replay),
and a shipped level without one fails.
Prints per level: its time to the castle, golds, score, stars reached and revives used; exits 1,
naming the levels, when a replay no longer finishes its level (a change to the game's physics
or to the level broke it: `tools/levels/solve LEVEL.tmj` finds a new one).
"""

import argparse
import concurrent.futures
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import game_driver  # noqa: E402
import solver  # noqa: E402

REPLAYS = os.path.join(HERE, "replays")
SHIPPED = os.path.join(game_driver.ASSETS, "Levels")


def shipped_replays():
    """(level name, replay path) of every shipped level of the worlds."""
    found = []
    for folder in os.listdir(SHIPPED):
        challenge = folder == "Challenge"
        if not re.fullmatch(r"World\d+", folder) and not challenge:
            continue
        for name in os.listdir(os.path.join(SHIPPED, folder)):
            m = re.fullmatch(r"(\d+)_(\d+)\.tmj", name)
            if m:
                w, l = int(m.group(1)), int(m.group(2))
                found.append(((challenge, w, l), os.path.join(REPLAYS, folder, f"{w}_{l}.replay")))
    return [(f"{'C' if c else ''}{w}-{l}", path) for (c, w, l), path in sorted(found)]


def check(job):
    name, path, binary, mods = job
    if not os.path.exists(path):
        return name, None, f"no replay ({os.path.relpath(path)}); make one with tools/levels/solve"
    try:
        return name, solver.verify(binary, mods, path), None
    except (game_driver.GameError, ValueError, OSError) as e:
        return name, None, str(e)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("replays", nargs="*")
    parser.add_argument("--game", default=game_driver.default_binary())
    parser.add_argument("--mod", action="append", default=[], metavar="DIR")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    if args.replays:
        levels = [(os.path.splitext(os.path.basename(p))[0].replace("_", "-"), p)
                  for p in args.replays]
    else:
        levels = shipped_replays()
    jobs = [(name, path, args.game, args.mod) for name, path in levels]
    failed = []
    print(f"{'level':>6} {'time':>7} {'golds':>5} {'score':>6} {'stars':>5} {'revives':>7}")
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        for name, result, error in pool.map(check, jobs):
            if error:
                failed.append(name)
                print(f"{name:>6} FAILED: {error}")
            elif not result["finished"]:
                failed.append(name)
                print(f"{name:>6} FAILED: the replay no longer finishes the level (it stops at "
                      f"x = {result['x']:.1f}, {result['state']})")
            else:
                print(f"{name:>6} {result['time']:6.1f}s {result['golds']:>5} "
                      f"{result['score']:>6} {result['stars']:>5} {result['revives']:>7}")
    if failed:
        print("levels not finished by their replays: " + ", ".join(failed))
        return 1
    print(f"all {len(jobs)} levels finished by their replays")
    return 0


if __name__ == "__main__":
    sys.exit(main())
