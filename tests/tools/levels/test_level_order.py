#!/usr/bin/env python3
"""The shipped levels lead on in order when they are won in the real game: a world's last level,
won by its replay, opens the next world, and a level before a boss's opens the boss's.

  BRAMBLIX_BINARY=build/dev/bramblix python3 tests/tools/levels/test_level_order.py
"""

import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
LEVELS = os.path.join(ROOT, "tools", "levels")
sys.path.insert(0, LEVELS)

import game_driver  # noqa: E402
from solver import CASTLE_WAIT  # noqa: E402

BINARY = os.environ.get("BRAMBLIX_BINARY") or game_driver.default_binary()
REPLAYS = os.path.join(LEVELS, "replays")


def won(world, level):
    """Plays world W, level L from its replay for a player who has just reached it; returns the
    game's state at the end and what the player has reached then."""
    path = os.path.join(REPLAYS, f"World{world}", f"{world}_{level}.replay")
    last = max(f for f, _ in game_driver.read_replay(path))
    with game_driver.Game(BINARY, replay=path) as game:
        for key, value in (("WorldReached", world), (f"WorldLevelReached_{world}", level)):
            game.ask({"op": "prefs_set", "key": key, "type": "int", "value": value})
        state = game.step_and_look(0)
        while game.frame < last + CASTLE_WAIT:
            state = game.step_and_look(30)
            if state["gameState"] == "Finish" and not state["isPlaying"]:
                break
        reached = {key: game.ask({"op": "prefs_get", "key": key, "type": "int"})["value"]
                   for key in ("WorldReached", f"WorldLevelReached_{world}")}
    return state["gameState"], reached


class LevelOrderTest(unittest.TestCase):
    def test_won_levels_open_the_next_through_the_worlds(self):
        cases = [
            ("1-30, the sky boss's, opens world 2", 1, 30,
             {"WorldReached": 2, "WorldLevelReached_1": 30}, (2, 1)),
            ("2-9 opens the monkey's 2-10", 2, 9,
             {"WorldReached": 2, "WorldLevelReached_2": 10}, (2, 10)),
            ("2-30 opens world 3", 2, 30, {"WorldReached": 3, "WorldLevelReached_2": 30}, (3, 1)),
            ("5-29 opens the sky boss's 5-30, the last level", 5, 29,
             {"WorldReached": 5, "WorldLevelReached_5": 30}, (5, 30)),
        ]
        for what, world, level, expected, opened in cases:
            with self.subTest(what):
                state, reached = won(world, level)
                self.assertEqual(state, "Finish")
                self.assertEqual(reached, expected)
                w, l = opened
                self.assertTrue(os.path.exists(os.path.join(
                    game_driver.ASSETS, "Levels", f"World{w}", f"{w}_{l}.tmj")),
                    f"{w}-{l}, the level it opens, ships")

if __name__ == "__main__":
    unittest.main()
