"""Builds every Bramblix art asset from the sources in art/.

Usage: build.py [--out DIR] [--only MODULE[,MODULE]] [--threads N]
Writes under DIR (default: assets/Art of the repository) and the catalogue docs/art-catalogue.md
(only when writing into the repository).
"""

import argparse
import importlib
import os
import sys
import time

sys.dont_write_bytecode = True  # keep art/ and tools/art free of __pycache__ folders

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "art"))

import catalogue  # noqa: E402
import pipeline  # noqa: E402

MODULES = ["player", "items", "monsters", "bosses", "tiles_world1", "tiles_world2", "tiles_world3", "tiles_world4", "tiles_world5", "backgrounds", "backgrounds_world2", "backgrounds_world3", "backgrounds_world4", "backgrounds_world5", "ui"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "Art"))
    ap.add_argument("--only", default="")
    ap.add_argument("--threads", type=int, default=4)
    ap.add_argument("--catalogue", default=None,
                    help="where to write the catalogue (default: docs/art-catalogue.md when "
                         "--out is the repository's assets/Art)")
    args = ap.parse_args()
    mods = [m for m in args.only.split(",") if m] or MODULES
    start = time.time()
    reg = pipeline.Registry()
    for m in mods:
        importlib.import_module(m).register(reg)
    summary = pipeline.build(reg, args.out, threads=args.threads,
                             log=lambda s: print(s, file=sys.stderr))
    cat = args.catalogue
    if cat is None and os.path.abspath(args.out) == os.path.join(ROOT, "assets", "Art") \
            and not args.only:
        cat = os.path.join(ROOT, "docs", "art-catalogue.md")
    if cat:
        catalogue.write(reg, summary, cat)
    print(f"art built in {time.time() - start:.1f} s", file=sys.stderr)


if __name__ == "__main__":
    main()
