#!/usr/bin/env python3
"""The level solver, on small levels it has never seen: it finishes those that can be finished
(and its replay finishes them again on its own), and on those that cannot it fails and says
where the player got stuck and what stopped him.

  BRAMBLIX_BINARY=build/dev/bramblix python3 tests/tools/levels/test_solver.py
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
import solver  # noqa: E402
import toolkit  # noqa: E402
from world1 import G, Meadow  # noqa: E402

BINARY = os.environ.get("BRAMBLIX_BINARY") or game_driver.default_binary()


def meadow(width=40):
    L = Meadow("1_1", width, 100)
    L.ground(1, width - 1, G)
    L.check_point(2)
    return L


def flat_run():
    L = meadow()
    L.finish(26, 32)
    return L


def stairs():
    """Up four steps of one and two, a landing, and down again."""
    L = meadow(46)
    for i, rise in enumerate((1, 2, 4, 5)):
        L.ground(10 + 3 * i, 22, G + rise)
    L.ground(22, 26, G + 3)
    L.ground(26, 29, G + 1)
    L.finish(34, 40)
    return L


def gap(width):
    L = meadow()
    L.pit(12, 12 + width)
    L.finish(28, 33)
    return L


def climbed_wall():
    """A wall of eight: above the air jump's reach, climbed by jumps off its face."""
    L = meadow()
    L.ground(14, 20, G + 8)
    L.finish(28, 33)
    return L


def smooth_wall():
    """A wall of six that cannot be slid on (not tagged "Ground"): above the air jump's reach."""
    L = meadow()
    L.solid(14, G, 6, 6, tag="Untagged")
    L.finish(28, 33)
    return L


def no_castle():
    L = meadow()
    L.point("GameFinishFlag", 28.5, G, name="GameFinishFlag")
    return L


def platform_controller_registered():
    """Moving platforms exist once the game registers a PlatformController template."""
    return "PlatformController" in toolkit.registered_templates()


def moving_platform():
    """A pit too wide for any jump, crossed on a platform that shuttles over it."""
    L = meadow(50)
    L.pit(12, 24)
    L.rect("PlatformController", 12, G - 0.5, 2, 0.5, name="Shuttle", localWaypoints="0,0;10,0",
           speed=2.0, waitTime=0.5)
    L.finish(36, 42)
    return L


class SolverTest(unittest.TestCase):
    def solve(self, level):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "1_1.tmj")
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(level.dumps())
            out = os.path.join(folder, "1_1.replay")
            done = subprocess.run([sys.executable, os.path.join(LEVELS, "solve"), path, "--game",
                                   BINARY, "--workers", "3", "--patience", "200"],
                                  capture_output=True, text=True, timeout=900)
            replayed = None
            if done.returncode == 0 and os.path.exists(out):
                replayed = subprocess.run(
                    [sys.executable, os.path.join(LEVELS, "replay_levels.py"), "--game", BINARY,
                     "--mod", self.mod_of(folder, path), out],
                    capture_output=True, text=True, timeout=300)
            return done, replayed

    @staticmethod
    def mod_of(folder, path):
        """The level laid out as a mod, for replaying it in the game."""
        mod = os.path.join(folder, "mod")
        os.makedirs(os.path.join(mod, "Levels", "World1"), exist_ok=True)
        with open(path, encoding="utf-8") as src, \
                open(os.path.join(mod, "Levels", "World1", "1_1.tmj"), "w",
                     encoding="utf-8") as dst:
            dst.write(src.read())
        return mod

    def test_finishes_levels_it_has_not_seen(self):
        cases = [("a flat run", flat_run()), ("stairs", stairs()),
                 ("a gap of six, wider than a ground jump", gap(6)),
                 ("a wall of eight, climbed off its face", climbed_wall())]
        for what, level in cases:
            with self.subTest(what):
                done, replayed = self.solve(level)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertIn("finished in", done.stdout)
                self.assertIsNotNone(replayed)
                self.assertEqual(replayed.returncode, 0, replayed.stdout + replayed.stderr)
                self.assertIn("all 1 levels finished", replayed.stdout)

    @unittest.skipUnless(platform_controller_registered(),
                         "the game has no PlatformController (moving platforms) yet")
    def test_rides_a_moving_platform(self):
        done, replayed = self.solve(moving_platform())
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(replayed.returncode, 0, replayed.stdout + replayed.stderr)

    def test_says_where_it_is_stuck_on_levels_that_cannot_be_finished(self):
        cases = [("a gap of eight", gap(8), r"furthest x = 12\.\d.*falls.*ground stops at x=12 "
                  r"and goes on at x=20 \(8 units of gap\)"),
                 ("a smooth wall of six", smooth_wall(),
                  r"furthest x = 13\.\d.*cannot get further.*wall at x=14 rises to y=9, 6 above "
                  r"his feet, too smooth"),
                 ("no castle", no_castle(), r".*no castle.*GameFinishCastle")]
        for what, level, said in cases:
            with self.subTest(what):
                done, _ = self.solve(level)
                self.assertNotEqual(done.returncode, 0, done.stdout)
                self.assertRegex(done.stdout, "stuck: " + said)


class FootingTest(unittest.TestCase):
    """What counts as getting somewhere: footing out of the pits only."""

    @staticmethod
    def sample(frame, x, y, grounded=True, health=2):
        return {"frame": frame, "x": x, "y": y, "grounded": grounded, "wallSliding": False,
                "isPlaying": True, "health": health, "bossHealth": None, "totalGolds": 0}

    def test_a_fall_down_a_pit_is_no_progress_and_its_trouble_is_the_edge(self):
        # He runs to the edge at 20, falls, and the frame he is hurt down the pit (at 23, his
        # speed zeroed) reads as standing.
        samples = [self.sample(100, 10.0, 4.0), self.sample(130, 20.0, 4.0),
                   self.sample(140, 22.0, 2.0, grounded=False),
                   self.sample(150, 23.0, -0.2, health=1)]
        task = {"at": 100, "action": "jump", "prefix": []}
        r = solver.summarize(task, samples, [], "hurt", "")
        self.assertEqual((r["x"], r["y"]), (20.0, 4.0))
        # The pit took a point of health and put him back at a check point: what went wrong is
        # the jump at the edge, not the moment of the hit.
        back = samples[:3] + [self.sample(146, 22.5, -0.4, grounded=False),
                              self.sample(149, 2.0, 4.0, health=1)]
        r = solver.summarize(task, back, [], "hurt", "")
        self.assertEqual((r["x"], r["trouble"]), (20.0, 130))
        # A run started in mid-fall never finds footing: it gets nowhere.
        falling = [self.sample(140, 22.0, 2.0, grounded=False), self.sample(150, 23.0, -0.2)]
        self.assertEqual(solver.summarize(task, falling, [], "hurt", "")["score"], float("-inf"))
        for y, standing in ((-0.2, False), (0.9, False), (1.0, True), (4.0, True)):
            with self.subTest(y=y):
                self.assertEqual(solver.on_footing(self.sample(0, 5.0, y)), standing)


if __name__ == "__main__":
    unittest.main()
