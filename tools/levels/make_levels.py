#!/usr/bin/env python3
"""Writes (or checks) the shipped levels of worlds 1 and 2 and the daily challenge: world 1's 1_1
to 1_3 drawn by hand (world1.py), and the worlds' composed levels, along the plan of each world
W in worldW_plan.py (PLAN; its boss levels from its boss_levels(); levels drawn by hand beside
them in its HAND_DRAWN).

  tools/levels/make_levels.py            write assets/Levels/World<W>/<W>_*.tmj and the scenario
                                         tests' levels (tools/levels/scenarios.py), and print
                                         the composed levels' measures
  tools/levels/make_levels.py --world 2  only world 2's levels (give it again for more worlds)
  tools/levels/make_levels.py --challenge
                                         only the daily challenge's levels (challenge_plan.py,
                                         assets/Levels/Challenge/<day>_<stage>.tmj)
  tools/levels/make_levels.py --check    fail when a committed level differs from its design or
                                         its main path cannot be run and jumped
  tools/levels/make_levels.py --render DIR
                                         also draw each level with Tiled's tmxrasterizer into
                                         DIR/<level>.png (needs the Debian package "tiled")
"""

import argparse
import importlib
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import measures  # noqa: E402
import challenge_plan  # noqa: E402
import scenarios  # noqa: E402
import tiled_map  # noqa: E402
import toolkit  # noqa: E402
import world1  # noqa: E402

LEVELS = os.path.join(ROOT, "assets", "Levels")
OUT = os.path.join(LEVELS, "World1")


# The worlds this composes, each along its worldW_plan.py (the later worlds have a composer of
# their own).
WORLDS = (1, 2)


def world_plans():
    """{world: its plan module} of the worlds whose plan files are here."""
    return {w: importlib.import_module(f"world{w}_plan") for w in WORLDS
            if os.path.exists(os.path.join(HERE, f"world{w}_plan.py"))}


def folder_of(level):
    return os.path.join(LEVELS, getattr(level, "folder", "World1"))


def render(path, out_dir):
    """Tiled's own renderer, headless: fails when Tiled cannot read the map."""
    folder = os.path.basename(os.path.dirname(os.path.abspath(path)))
    png = os.path.join(out_dir, f"{folder}_{os.path.splitext(os.path.basename(path))[0]}.png")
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


def meets_standard(level):
    with tempfile.NamedTemporaryFile("w", suffix=".tmj", delete=False) as fh:
        fh.write(level.dumps())
    try:
        return measures.standard(measures.measure(fh.name)) == []
    finally:
        os.unlink(fh.name)


def composed_world(world):
    """The composed levels of a world, with how each tells its idea: every one meets the
    standard of a normal level."""
    plan = world_plans()[world]
    return toolkit.compose_world(plan.PLAN, measured, acceptable=meets_standard,
                                 longest=getattr(plan, "LONGEST", 185))


def composed_world1():
    return composed_world(1)


def shipped(world):
    """The composed levels of a world that ship: all of them, unless its plan names the ones
    that do (SHIPPED; the others wait for their proofs). The whole plan is composed all the
    same, so a level is the same file whichever of its neighbours ship."""
    names = getattr(world_plans()[world], "SHIPPED", None)
    found = composed_world(world)
    return found if names is None else [c for c in found if c[0].name in names]


def boss_levels(world):
    """The boss levels of a world that ship (its plan's boss_levels(), filtered by SHIPPED as
    the composed levels are)."""
    plan = world_plans()[world]
    found = plan.boss_levels() if hasattr(plan, "boss_levels") else []
    names = getattr(plan, "SHIPPED", None)
    return found if names is None else [level for level in found if level.name in names]


def composed_challenges():
    """The daily challenge's levels, with how each tells its idea."""
    return [(plan,) + toolkit.compose_challenge(plan, intensity=intensity)
            for plan, intensity in challenge_plan.PLAN]


def hand_drawn(world):
    if world == 1:
        return list(world1.LEVELS)
    return list(getattr(world_plans()[world], "HAND_DRAWN", []))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--render", metavar="DIR")
    parser.add_argument("--world", type=int, action="append", metavar="W",
                        help="only this world's levels (and no scenario levels)")
    parser.add_argument("--challenge", action="store_true",
                        help="only the daily challenge's levels")
    args = parser.parse_args()

    problems = []
    written = []
    everything = not args.world and not args.challenge
    worlds = args.world or (list(world_plans()) if everything else [])
    unknown = [w for w in worlds if w not in world_plans()]
    if unknown:
        parser.error(f"no plan for world {unknown[0]} (tools/levels/world{unknown[0]}_plan.py)")
    designs = []
    composed = []
    drawn = set()
    for world in worlds:
        drawn |= set(hand_drawn(world))
        designs += [(make, None) for make in hand_drawn(world)]
        found = shipped(world)
        composed += found
        designs += [((lambda level=level: level), None) for _, level, _, _, _ in found]
        designs += [((lambda level=level: level), None) for level in boss_levels(world)]
    challenges = composed_challenges() if everything or args.challenge else []
    designs += [((lambda level=level: level), None) for _, level, _, _ in challenges]
    if everything:
        designs += [(make, os.path.join(ROOT, where)) for make, where in scenarios.SCENARIOS]
        drawn |= {make for make, _ in scenarios.SCENARIOS}
        drawn -= scenarios.CARRIED
    for make, folder in designs:
        level = make()
        # The composed levels are proved by their replays; the hand-drawn ones are checked here
        # to be run and jumped as well.
        if make in drawn:
            problems += tiled_map.check_main_path(level)
        path = os.path.join(folder or folder_of(level), level.name + ".tmj")
        text = level.dumps()
        if args.check:
            try:
                with open(path, encoding="utf-8") as fh:
                    if fh.read() != text:
                        problems.append(f"{path}: differs from its design in tools/levels")
            except OSError as e:
                problems.append(f"{path}: {e}")
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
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
        paths = [os.path.join(LEVELS, plan.folder, plan.name + ".tmj") for plan, *_ in composed]
        print(measures.table([measures.measure(p) for p in paths]))
        for plan, _, _, beats, d in composed:
            told = "; ".join(f"{name}: {', '.join(p.block for p in parts if p.block != 'run')}"
                             for name, parts in beats)
            print(f"{plan.name} ({plan.idea}{', breather' if plan.breather else ''}, "
                  f"difficulty {d}): {told}")
        for plan, level, _, _ in challenges:
            m = measures.measure(os.path.join(LEVELS, plan.folder, plan.name + ".tmj"))
            print(f"challenge {plan.name.replace('_', '-')} ({plan.idea}, twisted with "
                  f"{plan.earlier[-1]}): length {m['length']}, timer {m['timer']} s, "
                  f"difficulty {m['difficulty']}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
