#!/usr/bin/env python3
"""Writes (or checks) the shipped levels of world 1: 1_1 to 1_3 drawn by hand (world1.py), the
boss levels 1_10, 1_20 and 1_30 (an approach and an arena, world1_plan.BOSS_LEVELS), the others
composed by the level toolkit along the world's plan (world1_plan.py).

  tools/levels/make_levels.py            write assets/Levels/World1/1_*.tmj and the scenario
                                         tests' levels (tools/levels/scenarios.py), and print
                                         the composed levels' measures
  tools/levels/make_levels.py --check    fail when a committed level differs from its design or
                                         its main path cannot be run and jumped
  tools/levels/make_levels.py --render DIR
                                         also draw each level with Tiled's tmxrasterizer into
                                         DIR/<level>.png (needs the Debian package "tiled")
"""

import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import measures  # noqa: E402
import scenarios  # noqa: E402
import tiled_map  # noqa: E402
import toolkit  # noqa: E402
import world1  # noqa: E402
import world1_plan  # noqa: E402

OUT = os.path.join(ROOT, "assets", "Levels", "World1")


def render(path, out_dir):
    """Tiled's own renderer, headless: fails when Tiled cannot read the map."""
    png = os.path.join(out_dir, os.path.splitext(os.path.basename(path))[0] + ".png")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run(["tmxrasterizer", "--scale", "0.25", path, png], env=env,
                            capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(png) or os.path.getsize(png) == 0:
        return f"{path}: tmxrasterizer failed: {result.stderr.strip() or result.stdout.strip()}"
    return None


def measured(level):
    """The difficulty of a level as its file will show it."""
    with tempfile.NamedTemporaryFile("w", suffix=".tmj", delete=False) as fh:
        fh.write(level.dumps())
    try:
        return measures.measure(fh.name)["difficulty"]
    finally:
        os.unlink(fh.name)


def composed_world1():
    """The composed levels of world 1, with how each tells its idea."""
    return toolkit.compose_world(world1_plan.PLAN, measured)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--render", metavar="DIR")
    args = parser.parse_args()

    problems = []
    written = []
    designs = [(make, OUT) for make in world1.LEVELS]
    composed = composed_world1()
    designs += [((lambda level=level: level), OUT) for _, level, _, _, _ in composed]
    bosses = [(lambda level=level: level) for level in world1_plan.boss_levels()]
    designs += [(make, OUT) for make in bosses]
    designs += [(make, os.path.join(ROOT, where)) for make, where in scenarios.SCENARIOS]
    hand_drawn = set(world1.LEVELS) | set(bosses) | {make for make, _ in scenarios.SCENARIOS}
    hand_drawn -= scenarios.CARRIED
    for make, folder in designs:
        level = make()
        # The composed levels are proved by their replays; the hand-drawn ones are checked here
        # to be run and jumped as well.
        if make in hand_drawn:
            problems += tiled_map.check_main_path(level)
        path = os.path.join(folder, level.name + ".tmj")
        text = level.dumps()
        if args.check:
            try:
                with open(path, encoding="utf-8") as fh:
                    if fh.read() != text:
                        problems.append(f"{path}: differs from its design in tools/levels")
            except OSError as e:
                problems.append(f"{path}: {e}")
        else:
            os.makedirs(folder, exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)
        written.append(path)
    if args.render:
        os.makedirs(args.render, exist_ok=True)
        for path in written:
            if "/tests/" in path:
                continue
            if (problem := render(path, args.render)):
                problems.append(problem)
    if not args.check:
        paths = [os.path.join(OUT, plan.name + ".tmj") for plan, *_ in composed]
        print(measures.table([measures.measure(p) for p in paths]))
        for plan, _, _, beats, d in composed:
            told = "; ".join(f"{name}: {', '.join(p.block for p in parts if p.block != 'run')}"
                             for name, parts in beats)
            print(f"{plan.name} ({plan.idea}{', breather' if plan.breather else ''}, "
                  f"difficulty {d}): {told}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
