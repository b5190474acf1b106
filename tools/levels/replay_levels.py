#!/usr/bin/env python3
"""Replays the levels' solution replays in the real game and reports how each level went.

  tools/levels/replay_levels.py [--game BINARY] [--mod DIR ...] [REPLAY ...]

Without replay files: every shipped level (assets/Levels/World*/W_L.tmj, and the daily
challenge's assets/Levels/Challenge/D_S.tmj) is replayed from its replay in
tools/levels/replays/World<W>/<W>_<L>.replay (tools/levels/replays/Challenge/<D>_<S>.replay),
and a shipped level without one fails. With --sample, only a few of them: the fewest, shortest
levels that between them hold every kind of object found in the shipped levels and come from
every world (and the daily challenge) — enough to take the game's code through every kind of
object, as a sanitized build's run needs, without playing all levels again.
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
import level_file  # noqa: E402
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


def level_of(path):
    """The shipped level file a shipped level's replay belongs to."""
    folder = os.path.basename(os.path.dirname(path))
    return os.path.join(SHIPPED, folder, os.path.splitext(os.path.basename(path))[0] + ".tmj")


def replay_frames(path):
    """How long a replay plays: the frame of its last input."""
    last = 0
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            m = re.match(r'\{"frame": (\d+)', line)
            if m:
                last = max(last, int(m.group(1)))
    return last


def sample(levels):
    """The fewest, shortest of `levels` (name, replay path) that between them hold every kind of
    object of all of them and come from each of their folders: a greedy cover, each step taking
    the level with the most kinds not yet played per frame of its replay."""
    kinds = {}
    for name, path in levels:
        if not os.path.exists(path):
            kinds[name] = {"no replay " + name}  # a missing replay is still reported
            continue
        held = {o["cls"] for o in level_file.LevelFile(level_of(path)).objects if o["cls"]}
        kinds[name] = held | {"folder " + os.path.basename(os.path.dirname(path))}
    frames = {name: (replay_frames(path) if os.path.exists(path) else 0) + 1
              for name, path in levels}
    wanted = set().union(*kinds.values()) if kinds else set()
    chosen = []
    while wanted:
        best = max((name for name, _ in levels if kinds[name] & wanted),
                   key=lambda n: (len(kinds[n] & wanted) / frames[n], n))
        chosen.append(best)
        wanted -= kinds[best]
    return [(name, path) for name, path in levels if name in chosen]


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
    parser.add_argument("--jobs", type=int, default=max(2, (os.cpu_count() or 2) // 2),
                        help="games at once (half the cores by default)")
    parser.add_argument("--sample", action="store_true",
                        help="only a sample of the shipped levels holding every kind of object")
    args = parser.parse_args()
    if args.replays:
        levels = [(os.path.splitext(os.path.basename(p))[0].replace("_", "-"), p)
                  for p in args.replays]
    else:
        levels = shipped_replays()
        if args.sample:
            levels = sample(levels)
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
