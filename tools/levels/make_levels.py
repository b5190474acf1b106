#!/usr/bin/env python3
"""Writes (or checks) the shipped levels of world 1.

  tools/levels/make_levels.py            write assets/Levels/World1/1_1.tmj ... 1_9.tmj and the
                                         scenario tests' levels (tools/levels/scenarios.py)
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

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import tiled_map  # noqa: E402
import scenarios  # noqa: E402
import world1  # noqa: E402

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


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--render", metavar="DIR")
    args = parser.parse_args()

    problems = []
    written = []
    designs = [(make, OUT) for make in world1.LEVELS]
    designs += [(make, os.path.join(ROOT, where)) for make, where in scenarios.SCENARIOS]
    for make, folder in designs:
        level = make()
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
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
