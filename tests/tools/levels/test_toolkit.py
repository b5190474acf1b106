#!/usr/bin/env python3
"""The level toolkit: a composed level keeps the level contract (a Tiled 1.8 file as Tiled
writes it, that the game loads without a problem and Tiled's own renderer draws), the measures
catch a level that misses the standard, a composed world climbs in difficulty with its planned
breathers (world 2 from a gentle first level past world 1's middle, then past its end), and the
daily challenge's stages are short, timed tight and harder stage by stage.

  BRAMBLIX_BINARY=build/dev/bramblix python3 tests/tools/levels/test_toolkit.py
"""

import functools
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
LEVELS = os.path.join(ROOT, "tools", "levels")
sys.path.insert(0, LEVELS)

import game_driver  # noqa: E402
import make_levels  # noqa: E402
import measures  # noqa: E402
import toolkit  # noqa: E402
import world1_plan  # noqa: E402
from world1 import G, Meadow  # noqa: E402

BINARY = os.environ.get("BRAMBLIX_BINARY") or game_driver.default_binary()


def write(folder, level, name="1_1", where="World1"):
    path = os.path.join(folder, "Levels", where, f"{name}.tmj")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(level.dumps())
    return path


def game_problems(mod, world=1, level=1, challenge=False):
    """What the game logs as errors or warnings while it opens the level."""
    requests = [{"op": "step", "frames": 5}]
    requests += [r for _, r in game_driver.setup_inputs(world, level, challenge)]
    requests += [{"op": "step", "frames": 90}]
    script = "".join(json.dumps(r) + "\n" for r in requests)
    data = tempfile.mkdtemp()
    try:
        done = subprocess.run([BINARY, "--headless", "--driver", "--data-dir", data, "--mod", mod,
                               "--assets", game_driver.ASSETS, "--log-level", "warn"],
                              input=script, capture_output=True, text=True, timeout=60)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    return [line for line in done.stderr.splitlines() if "ERROR" in line or "WARN" in line]


class ComposedLevelTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        plan = toolkit.LevelPlan("1_1", "walkers", 6.0, ["pits", "snails"])
        cls.level, cls.parts, cls.beats = toolkit.compose(plan)
        cls.path = write(cls.folder, cls.level)
        with open(cls.path, encoding="utf-8") as fh:
            cls.text = fh.read()
        cls.map = json.loads(cls.text)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_is_a_tiled_1_8_file_as_tiled_writes_it(self):
        m = self.map
        self.assertEqual((m["version"], m["type"], m["orientation"]), ("1.8", "map", "orthogonal"))
        # Keys sorted at every level of the file.
        def sorted_keys(value):
            if isinstance(value, dict):
                return list(value) == sorted(value) and all(map(sorted_keys, value.values()))
            if isinstance(value, list):
                return all(map(sorted_keys, value))
            return True
        self.assertTrue(sorted_keys(m))
        ids = []
        for layer in m["layers"]:
            self.assertIn("opacity", layer, layer["name"])
            self.assertIn("visible", layer, layer["name"])
            if layer["type"] == "tilelayer":
                self.assertEqual(len(layer["data"]), layer["width"] * layer["height"])
            ids += [o["id"] for o in layer.get("objects", [])]
        self.assertEqual(len(ids), len(set(ids)), "object ids are unique")
        self.assertLess(max(ids), m["nextobjectid"])
        self.assertLess(max(layer["id"] for layer in m["layers"]), m["nextlayerid"])

    def test_keeps_the_level_contract(self):
        classes = {}
        for layer in self.map["layers"]:
            for o in layer.get("objects", []):
                if o["type"]:
                    classes[o["type"]] = classes.get(o["type"], 0) + 1
        known = toolkit.registered_templates()
        self.assertEqual(sorted(set(classes) - known), [], "every class names a template")
        for needed in ("MapBounds", "GameFinishFlag", "GameFinishCastle"):
            self.assertEqual(classes.get(needed), 1, needed)
        self.assertGreaterEqual(classes.get("CheckPoint", 0), 3)
        props = {p["name"]: p["value"] for p in self.map["properties"]}
        self.assertTrue(150 <= props["totalTimer"] <= 250)
        # The game opens it without a word of complaint.
        self.assertEqual(game_problems(self.folder), [])

    def test_tiled_renders_it(self):
        problem = make_levels.render(self.path, self.folder)
        self.assertIsNone(problem)

    def test_tells_its_idea_in_four_beats_and_meets_the_standard(self):
        self.assertEqual([name for name, _ in self.beats],
                         ["introduce", "develop", "breather", "twist", "conclude"])
        ideas = [p.idea for p in self.parts if p.idea not in (None, "blocks", "routes")]
        self.assertEqual(ideas.count("walkers"), 5)
        self.assertEqual(ideas[0], "walkers", "the idea comes first")
        self.assertIn("snails", ideas, "the twist brings back an earlier idea")
        m = measures.measure(self.path)
        self.assertEqual(measures.standard(m), [])

    def test_a_crossing_cap_narrows_only_the_gaps_wider_than_it(self):
        def gaps(widest):
            plan = toolkit.LevelPlan("2_1", "platforms", 16.0, ["birds"], tier=1,
                                     widest_crossing=widest)
            level, _, _ = toolkit.compose(plan, intensity=0.75)
            # A platform shuttles over its whole gap, less its own two units.
            return [int(o["props"]["localWaypoints"].split(";")[1].split(",")[0]) + 2
                    for o in level.objects if o["type"] == "PlatformController"]
        free, capped = gaps(None), gaps(9)
        self.assertIn(11, free, "a tier-1 level at this intensity has an 11-wide crossing")
        self.assertEqual(capped, [min(w, 9) for w in free])

    def test_refuses_an_idea_whose_templates_the_game_lacks(self):
        plan = toolkit.LevelPlan("1_1", "platforms", 4.0, ["pits"])
        with self.assertRaisesRegex(ValueError, "PlatformController"):
            toolkit.compose(plan, templates=toolkit.registered_templates() - {
                "PlatformController"})


def corridor():
    """A level of the old kind: one ground line, few golds, two wide pits with no check point
    between them."""
    L = Meadow("1_1", 90, 200)
    L.ground(1, 89, G)
    L.check_point(2)
    L.gold_row(10, G + 1, 3)
    L.pit(40, 46)
    L.pit(52, 58)
    L.finish(74, 80)
    return L


class MeasuresTest(unittest.TestCase):
    def test_a_corridor_misses_the_standard_and_says_how(self):
        with tempfile.TemporaryDirectory() as folder:
            m = measures.measure(write(folder, corridor()))
        misses = "; ".join(measures.standard(m))
        for expected in ("ground at 1 heights", "units without a pit", "a gold every",
                         "golds over 0 of 2 pits", "no block group with a secret",
                         "no upper route", "check points before 1 of 2 hard stretches"):
            self.assertIn(expected, misses)

    def test_difficulty_counts_what_makes_a_level_hard(self):
        # A wider pit, more monsters together: harder.
        def with_pit(width):
            L = Meadow("1_1", 60, 200)
            L.ground(1, 59, G)
            L.check_point(2)
            L.pit(20, 20 + width)
            L.finish(44, 50)
            return L

        def with_walkers(n):
            L = Meadow("1_1", 60, 200)
            L.ground(1, 59, G)
            L.check_point(2)
            for i in range(n):
                L.monster("MonsterNormal", 20 + 3 * i, f"W{i}")
            L.finish(44, 50)
            return L

        with tempfile.TemporaryDirectory() as folder:
            rate = [measures.measure(write(folder, make()))["difficulty"] for make in (
                lambda: with_pit(2), lambda: with_pit(4), lambda: with_pit(6))]
            self.assertLess(rate[0], rate[1])
            self.assertLess(rate[1], rate[2])
            rate = [measures.measure(write(folder, with_walkers(n)))["difficulty"]
                    for n in (1, 2, 3)]
            self.assertLess(rate[0], rate[1])
            self.assertLess(rate[1], rate[2])


@functools.lru_cache(maxsize=None)
def rated_world(world):
    """(plan, measured difficulty, misses of the standard) of each composed level, as its file
    in the world's folder (the tileset it names found beside the game's) shows it."""
    rated = []
    for plan, level, _, _, _ in make_levels.composed_world(world):
        with tempfile.TemporaryDirectory() as folder:
            m = measures.measure(write(folder, level, plan.name, plan.folder))
        rated.append((plan, m["difficulty"], measures.standard(m)))
    return rated


class WorldCurveTest(unittest.TestCase):
    def assert_climbs_with_its_breathers(self, rated, rise):
        hard = [d for plan, d, _ in rated if not plan.breather]
        for a, b in zip(hard, hard[1:]):
            self.assertGreaterEqual(b, a - toolkit.SLACK)
        self.assertGreater(hard[-1], hard[0] + rise, "the end of the world is harder")
        self.assertGreater(sum(hard[-5:]) / 5, sum(hard[:5]) / 5 + rise * 2 / 3)
        for i, (plan, d, _) in enumerate(rated):
            if plan.breather:
                self.assertLess(d, rated[i - 1][1], plan.name)
                if i + 1 < len(rated):
                    self.assertLess(d, rated[i + 1][1], plan.name)
        self.assertGreaterEqual(sum(1 for plan, _, _ in rated if plan.breather), 6)
        for plan, _, misses in rated:
            self.assertEqual(misses, [], plan.name)

    def test_world_1_climbs_with_its_breathers(self):
        self.assert_climbs_with_its_breathers(rated_world(1), rise=3)

    def test_world_2_starts_gently_above_world_1_and_climbs_past_its_end(self):
        rated = rated_world(2)
        self.assert_climbs_with_its_breathers(rated, rise=2)
        world1 = [d for plan, d, _ in rated_world(1) if not plan.breather]
        world2 = [d for plan, d, _ in rated if not plan.breather]
        # Its first level is the gentle one: above world 1's middle, not past its end; from
        # its second level on it is harder than world 1's last.
        self.assertGreater(world2[0], sorted(world1)[len(world1) // 2])
        self.assertGreater(min(world2[1:]), world1[-1])
        self.assertEqual([plan.name for plan, _, _ in rated],
                         [f"2_{n}" for n in range(1, 30) if n not in (10, 20)],
                         "every level but the bosses'")

    def test_the_shipped_worlds_are_what_their_plans_compose(self):
        for world in make_levels.world_plans():
            for plan, level, _, _, _ in make_levels.shipped(world):
                path = os.path.join(make_levels.LEVELS, plan.folder, plan.name + ".tmj")
                with open(path, encoding="utf-8") as fh:
                    self.assertEqual(fh.read(), level.dumps(), plan.name)
                self.assertIn(f'"value": {world}', json.dumps(
                    [p for p in json.loads(level.dumps())["properties"]
                     if p["name"] == "worldScene"]), "the world's background and music")


class ChallengeLevelTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.composed = make_levels.composed_challenges()

    def test_seven_days_of_three_stages_each_harder_than_the_last(self):
        names = [plan.name for plan, _, _, _ in self.composed]
        self.assertEqual(names, [f"{d}_{s}" for d in range(1, 8) for s in (1, 2, 3)])
        with tempfile.TemporaryDirectory() as folder:
            rated = {plan.name: measures.measure(write(folder, level, plan.name, "Challenge"))
                     for plan, level, _, _ in self.composed}
        for day in range(1, 8):
            stages = [rated[f"{day}_{s}"]["difficulty"] for s in (1, 2, 3)]
            self.assertLess(stages[0], stages[1], f"day {day}")
            self.assertLess(stages[1], stages[2], f"day {day}")
        for name, m in rated.items():
            # Short, with a timer tighter than a normal level's and still about a careful
            # player's time.
            self.assertLessEqual(m["length"], 170, name)
            self.assertLess(m["timer"], toolkit.fitting_timer(m["length"]), name)
            self.assertGreaterEqual(m["timer"], m["length"] / 1.3, name)
            self.assertGreaterEqual(m["check_points"], 3, name)

    def test_a_stage_opens_in_the_game_as_that_days_challenge_and_renders_in_tiled(self):
        plan, level, _, _ = self.composed[7]       # Wednesday, stage 2
        with tempfile.TemporaryDirectory() as folder:
            path = write(folder, level, plan.name, "Challenge")
            self.assertEqual(game_problems(folder, 3, 2, challenge=True), [])
            self.assertIsNone(make_levels.render(path, folder))

    def test_the_shipped_challenges_are_what_the_plan_composes(self):
        for plan, level, _, _ in self.composed:
            path = os.path.join(make_levels.LEVELS, "Challenge", plan.name + ".tmj")
            with open(path, encoding="utf-8") as fh:
                self.assertEqual(fh.read(), level.dumps(), plan.name)


if __name__ == "__main__":
    unittest.main()
