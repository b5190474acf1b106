#!/usr/bin/env python3
"""The level solver against a boss that comes to him: the sky boss hangs over the near half of
its arena and dives at him across it, one shot sends it back, and he has only the ten bullets a
new player starts with for its six points of health. Beating it takes waiting at the arena's end
for each dive and shooting it as it comes, one bullet at a time (a volley of shots would spend
his bullets on the empty air); the replay it writes beats it again on its own.

  BRAMBLIX_BINARY=build/dev/bramblix python3 tests/tools/levels/test_solver_boss.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
LEVELS = os.path.join(ROOT, "tools", "levels")
sys.path.insert(0, LEVELS)

import game_driver  # noqa: E402
import toolkit  # noqa: E402

BINARY = os.environ.get("BRAMBLIX_BINARY") or game_driver.default_binary()


def sky_boss_arena():
    """A few steps, then the sky boss's arena with no bullets to pick up on the way in."""
    b = toolkit.Builder("1_1")
    b.flat(2)
    b.check_point()
    b.run(3, golds=False)
    return b.boss_arena("SkyBoss", bullets=0, health=6.0, localPointBackUps="-6,-1;-3,0;0,-1")


class BossFightTest(unittest.TestCase):
    def test_waits_for_each_dive_and_shoots_the_boss_as_it_comes(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "1_1.tmj")
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(sky_boss_arena().dumps())
            done = subprocess.run([sys.executable, os.path.join(LEVELS, "solve"), path, "--game",
                                   BINARY, "--workers", "3", "--patience", "200"],
                                  capture_output=True, text=True, timeout=900)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            self.assertIn("finished in", done.stdout)
            mod = os.path.join(folder, "mod", "Levels", "World1")
            os.makedirs(mod)
            os.replace(path, os.path.join(mod, "1_1.tmj"))
            replayed = subprocess.run(
                [sys.executable, os.path.join(LEVELS, "replay_levels.py"), "--game", BINARY,
                 "--mod", os.path.join(folder, "mod"), os.path.join(folder, "1_1.replay")],
                capture_output=True, text=True, timeout=300)
            self.assertEqual(replayed.returncode, 0, replayed.stdout + replayed.stderr)
            self.assertIn("all 1 levels finished", replayed.stdout)


if __name__ == "__main__":
    unittest.main()
