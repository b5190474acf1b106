#!/usr/bin/env python3
"""Worlds 3 to 5, as their plans compose them: every kind of monster, platform, block and hazard the game has is met
somewhere in them; every level meets the standard of a normal level; each world's difficulty
climbs (its last levels harder than its first, its breathers easier than the rest), from no
lower than where the world before it ended; and the blocks that are new to them (or that a
world tells its own way) are rated by the measures as they are built.

  python3 tests/tools/levels/test_later_worlds.py
"""

import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
LEVELS = os.path.join(ROOT, "tools", "levels")
sys.path.insert(0, LEVELS)

import level_file  # noqa: E402
import make_later_worlds  # noqa: E402
import measures  # noqa: E402
import toolkit  # noqa: E402

WORLDS = (3, 4, 5)
# Worlds whose first level is no easier than the last of the world before them.
FOLLOWING_WORLDS = ((3, 4), (4, 5))
# Every kind a level can hold, by its class in the level file.
MONSTERS = {"MonsterNormal", "MonsterSnail", "MonsterHedgepig", "BirdNormal", "MonsterFish",
            "MonsterFishAttack", "MonsterSpider", "FireBall", "FireEvil", "MonsterTreeMoving",
            "AutoSpawn"}
PLATFORMS = {"PlatformController", "SinkPlatformController", "DisappearPlatformController",
             "Spring"}
HAZARDS = {"FlameFire", "KillPlayerOnTouch", "MovingFireBall"}
TREASURES = {"Prefabs/Items/SpawnGold", "Prefabs/Items/SpawnHealth", "Prefabs/Items/SpawnShield",
             "Prefabs/Items/SpawnRunShoes", "Prefabs/Items/SpawnMagnetic"}


class LaterWorldsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The levels as their plans compose them (the shipped files are these, as
        # make_later_worlds.py --check proves for each one shipped).
        cls.folder = tempfile.mkdtemp()
        choices = make_later_worlds.read_choices()
        cls.files, cls.measures = {}, {}
        for w in WORLDS:
            cls.files[w], cls.measures[w] = [], []
            for plan, level in make_later_worlds.as_chosen(w, choices):
                assert level is not None, f"{plan.name}: no choice recorded"
                path = os.path.join(cls.folder, f"{plan.name}.tmj")
                with open(path, "w", encoding="utf-8") as fh:
                    fh.write(level.dumps())
                cls.files[w].append((level_file.LevelFile(path), plan))
                cls.measures[w].append((measures.measure(path), plan))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_every_kind_is_met_somewhere(self):
        classes, treasures, spawned, block_kinds = set(), set(), set(), set()
        for w in WORLDS:
            for L, _ in self.files[w]:
                for o in L.objects:
                    classes.add(o["cls"])
                    if o["cls"] == "Block":
                        treasures.add(o["props"].get("treasure"))
                        block_kinds.add((o["props"].get("blockTyle", "Destroyable"),
                                         bool(o["props"].get("isInvisibleBlock"))))
                    if o["cls"] == "AutoSpawn":
                        spawned.add(o["props"].get("spawnObjects", "MonsterNormal"))
        self.assertEqual(MONSTERS - classes, set())
        self.assertEqual(PLATFORMS - classes, set())
        self.assertEqual(HAZARDS - classes, set())
        self.assertEqual(TREASURES - treasures, set())
        self.assertIn("ChasingStone", spawned)           # the burrows that roll stones
        self.assertIn("MonsterNormal", spawned)          # and the ones that send walkers
        self.assertEqual({("Destroyable", False), ("Undestroyable", False),
                          ("Undestroyable", True)} - block_kinds, set())

    def test_every_level_meets_the_standard_of_a_normal_level(self):
        for w in WORLDS:
            for m, plan in self.measures[w]:
                with self.subTest(level=plan.name):
                    self.assertEqual(measures.standard(m), [])
                    # From the first check point to the flag: as long as world 1's levels.
                    self.assertTrue(80 <= m["length"] <= 190, m["length"])
                    self.assertEqual(L_world(m), w)

    def test_each_world_climbs_with_its_breathers_below(self):
        for w in WORLDS:
            hard = [m["difficulty"] for m, plan in self.measures[w] if not plan.breather]
            breathers = [m["difficulty"] for m, plan in self.measures[w] if plan.breather]
            third = len(hard) // 3
            with self.subTest(world=w):
                self.assertGreater(sum(hard[-third:]) / third, sum(hard[:third]) / third)
                self.assertLess(max(breathers), min(hard))

    def test_a_world_starts_no_easier_than_the_world_before_it_ends(self):
        for before, after in FOLLOWING_WORLDS:
            ended = [m["difficulty"] for m, plan in self.measures[before] if not plan.breather]
            starts = [m["difficulty"] for m, plan in self.measures[after] if not plan.breather]
            with self.subTest(worlds=(before, after)):
                self.assertGreaterEqual(starts[0], ended[-1])
                self.assertGreater(sum(starts) / len(starts), sum(ended) / len(ended))

    def test_a_world_tells_an_idea_its_own_way(self):
        # World 4's spiders hang five units apart, the first five units into its stretch; each
        # still drops when he is nine units from it, and the measures rate them together.
        plan = next(p for p in make_later_worlds.PLANS[4] if p.idea == "spiders")
        b = toolkit.Builder(plan.name, world=4)
        b.flat(12)
        start = b.x
        part = plan.ideas["spiders"](b, 0.7)
        level = b.finish()
        spiders = sorted(o["x"] for o in level.objects if o["type"] == "MonsterSpider")
        zones = sorted(o["x"] for o in level.objects if o["type"] == "DetectMonsterFalling")
        self.assertEqual(len(spiders), 3)
        self.assertEqual(spiders[0], start + 5.5)
        self.assertEqual([b - a for a, b in zip(spiders, spiders[1:])], [5, 5])
        self.assertEqual([s - z for s, z in zip(spiders, zones)], [9.5, 9.5, 9.5])
        with tempfile.NamedTemporaryFile("w", suffix=".tmj", delete=False) as fh:
            fh.write(level.dumps())
        try:
            found = measures.challenges(level_file.LevelFile(fh.name), level.width)
        finally:
            os.unlink(fh.name)
        stretch = [d for _, _, what, d in measures.stretches(found)
                   if "MonsterSpider" in what]
        self.assertEqual(len(stretch), 1)
        self.assertAlmostEqual(stretch[0], part.difficulty, places=6)
        # A world that says nothing of an idea tells it as the later worlds do.
        other = next(p for p in make_later_worlds.PLANS[3] if not p.breather)
        self.assertEqual(getattr(other, "ideas", {}), {})

    def test_the_keep_packs_its_fire_closer_with_fewer_golds_over_it(self):
        # World 5's pits of fire are two units of ground apart, not three, and only every other
        # gold of the later worlds' block is strewn over them; the measures rate the closer
        # stretch as one, as hard as the later worlds' own.
        plan = next(p for p in make_later_worlds.PLANS[5] if p.idea == "lava")
        built = {}
        for name, idea in (("keep", plan.ideas["lava"]), ("later", toolkit.LATER_IDEAS["lava"])):
            b = toolkit.Builder(plan.name, world=5)
            b.flat(6)
            part = idea(b, 0.7)
            level = b.finish()
            pits = sorted(o["x"] for o in level.objects if o["type"] == "MovingFireBall")
            golds = [o for o in level.objects if o["type"] == "Gold" and pits[0] - 2 <= o["x"]
                     <= pits[-1] + 2]
            with tempfile.NamedTemporaryFile("w", suffix=".tmj", delete=False) as fh:
                fh.write(level.dumps())
            try:
                found = measures.challenges(level_file.LevelFile(fh.name), level.width)
            finally:
                os.unlink(fh.name)
            rated = [(x1 - x0, d) for x0, x1, what, d in measures.stretches(found)
                     if "MovingFireBall" in what]
            built[name] = (pits, len(golds), part, rated)
        keep_pits, keep_golds, keep_part, keep_rated = built["keep"]
        later_pits, later_golds, later_part, later_rated = built["later"]
        self.assertEqual(len(keep_pits), len(later_pits))
        self.assertGreater(len(keep_pits), 1)
        self.assertEqual([b - a for a, b in zip(keep_pits, keep_pits[1:])],
                         [5] * (len(keep_pits) - 1))
        self.assertEqual(keep_golds, (later_golds + 1) // 2)
        self.assertEqual(keep_part.difficulty, later_part.difficulty)
        self.assertEqual((len(keep_rated), len(later_rated)), (1, 1))
        self.assertLess(keep_rated[0][0], later_rated[0][0])
        self.assertAlmostEqual(keep_rated[0][1], later_rated[0][1], places=6)

    def test_the_new_blocks_are_rated_as_built(self):
        # A crossing on platforms that sink or crumble is rated hop by hop, like the block.
        for idea, cls in (("sinking", "SinkPlatformController"),
                          ("vanishing", "DisappearPlatformController")):
            for s in (0.0, 0.5, 1.0):
                b = toolkit.Builder("3_1", world=3)
                b.flat(3)
                part = toolkit.IDEAS[idea](b, s)
                level = b.finish()
                with tempfile.NamedTemporaryFile("w", suffix=".tmj", delete=False) as fh:
                    fh.write(level.dumps())
                try:
                    found = measures.challenges(level_file.LevelFile(fh.name), level.width)
                finally:
                    os.unlink(fh.name)
                pits = [d for x, what, d in found if "platforms" in what]
                with self.subTest(idea=idea, intensity=s):
                    self.assertEqual(len(pits), 1)
                    self.assertAlmostEqual(pits[0], part.difficulty, places=6)
                    self.assertTrue(any(o["type"] == cls for o in level.objects))


def L_world(m):
    return int(m["level"].split("_")[0])


if __name__ == "__main__":
    unittest.main()
