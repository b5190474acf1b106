#!/usr/bin/env python3
"""The sample of levels a sanitized game plays (tools/levels/replay_levels.py --sample) holds
every kind of object of the shipped levels and comes from every world, in far fewer frames than
all of them; a level without a replay is never left out of it, so it still fails.

  python3 tests/tools/levels/test_replay_sample.py
"""

import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))

import level_file  # noqa: E402
import replay_levels  # noqa: E402


def kinds_of(levels):
    held = set()
    for _, path in levels:
        held |= {o["cls"] for o in level_file.LevelFile(replay_levels.level_of(path)).objects}
    return held


def folders_of(levels):
    return {os.path.basename(os.path.dirname(path)) for _, path in levels}


class ReplaySampleTest(unittest.TestCase):
    def test_holds_every_kind_and_world_of_the_shipped_levels_in_a_fraction_of_the_play(self):
        shipped = replay_levels.shipped_replays()
        chosen = replay_levels.sample(shipped)
        self.assertEqual(kinds_of(chosen), kinds_of(shipped))
        self.assertEqual(folders_of(chosen), folders_of(shipped))
        played = sum(replay_levels.replay_frames(p) for _, p in chosen)
        everything = sum(replay_levels.replay_frames(p) for _, p in shipped)
        self.assertLess(played, everything / 4)

    def test_a_level_without_its_replay_stays_in_the_sample(self):
        shipped = replay_levels.shipped_replays()
        with tempfile.TemporaryDirectory() as folder:
            missing = os.path.join(folder, "World1", "1_4.replay")
            levels = [(n, missing if n == "1-4" else p) for n, p in shipped]
            self.assertIn(("1-4", missing), replay_levels.sample(levels))


if __name__ == "__main__":
    unittest.main()
