#!/usr/bin/env python3
"""Writes (or checks) the composed levels of worlds 3, 4 and 5: each world's plan
(world3_plan.py, world4_plan.py, world5_plan.py) composed by the level toolkit along its
difficulty curve, every level to the standard of a normal level.

  tools/levels/make_later_worlds.py            write assets/Levels/World<W>/<W>_<L>.tmj and
                                               print the levels' measures
  tools/levels/make_later_worlds.py --check    fail when a committed level differs from its plan
                                               composed as chosen (later_worlds_choices.json:
                                               each level's intensity, and how dense)
  tools/levels/make_later_worlds.py --check --full
                                               also make the choice again along the curve
  tools/levels/make_later_worlds.py --world 4  only that world

A world's boss levels (boss_levels() in its plan, if it has one) are written and checked too.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import make_levels  # noqa: E402
import measures  # noqa: E402
import toolkit  # noqa: E402
import world3_plan  # noqa: E402
import world4_plan  # noqa: E402
import world5_plan  # noqa: E402

PLANS = {3: world3_plan.PLAN, 4: world4_plan.PLAN, 5: world5_plan.PLAN}
PLAN_MODULES = {3: world3_plan, 4: world4_plan, 5: world5_plan}
CHOICES = os.path.join(HERE, "later_worlds_choices.json")
LONGEST = 185   # units of a level's map before the finish's grounds (its width less 18)


def meets_standard(level):
    import tempfile
    with tempfile.NamedTemporaryFile("w", suffix=".tmj", delete=False) as fh:
        fh.write(level.dumps())
    try:
        return not measures.standard(measures.measure(fh.name))
    finally:
        os.unlink(fh.name)


def composed(world):
    return toolkit.compose_along(PLANS[world], make_levels.measured, acceptable=meets_standard,
                                 longest=LONGEST)


def folder(world):
    return os.path.join(ROOT, "assets", "Levels", f"World{world}")


def read_choices():
    try:
        with open(CHOICES, encoding="utf-8") as fh:
            return json.load(fh)
    except OSError:
        return {}


def as_chosen(world, choices):
    """The world's levels composed as the choices say (one composition a level)."""
    out = []
    for plan in PLANS[world]:
        choice = choices.get(plan.name)
        if choice is None:
            out.append((plan, None))
            continue
        plan.extra = choice["extra"]
        level, _, _ = toolkit.compose_dense(plan, intensity=choice["intensity"])
        out.append((plan, level))
    return out


def boss_levels(world):
    """The world's boss levels, as its plan builds them (boss_levels() there; none without)."""
    return list(getattr(PLAN_MODULES[world], "boss_levels", lambda: [])())


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--full", action="store_true")
    parser.add_argument("--world", type=int, action="append", choices=sorted(PLANS))
    args = parser.parse_args()
    problems = []
    choices = read_choices()
    for world in args.world or sorted(PLANS):
        if args.check and not args.full:
            levels = [(plan, level) for plan, level in as_chosen(world, choices)]
        else:
            found = composed(world)
            levels = [(plan, level) for plan, level, *_ in found]
            for plan, level in levels:
                new = {"intensity": level.intensity, "extra": level.extra}
                if args.check and choices.get(plan.name) != new:
                    problems.append(f"{plan.name}: the curve now chooses {new}, not "
                                    f"{choices.get(plan.name)}")
                choices[plan.name] = new
        bosses = boss_levels(world)
        for plan, level in levels + [(level, level) for level in bosses]:
            path = os.path.join(folder(world), plan.name + ".tmj")
            if level is None:
                problems.append(f"{path}: no choice recorded in {os.path.basename(CHOICES)}")
                continue
            text = level.dumps()
            if args.check:
                # A planned level ships once its replay proves it (tools/levels/solve); until
                # then it is only listed.
                if not os.path.exists(path):
                    print(f"{plan.name}: planned, not shipped yet")
                    continue
                with open(path, encoding="utf-8") as fh:
                    if fh.read() != text:
                        problems.append(f"{path}: differs from its plan in tools/levels")
            else:
                os.makedirs(folder(world), exist_ok=True)
                with open(path, "w", encoding="utf-8") as fh:
                    fh.write(text)
        if not args.check:
            paths = [os.path.join(folder(world), plan.name + ".tmj") for plan, _ in levels]
            paths += [os.path.join(folder(world), level.name + ".tmj") for level in bosses]
            print(measures.table([measures.measure(p) for p in paths]))
    if not args.check:
        with open(CHOICES, "w", encoding="utf-8") as fh:
            json.dump(dict(sorted(choices.items(), key=lambda kv: [int(n) for n in
                                                                   kv[0].split("_")])),
                      fh, indent=1)
            fh.write("\n")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
