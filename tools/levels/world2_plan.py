"""World 2's plan (Sunbaked Canyon): moving platforms, birds and longer gaps, with world 1's
ideas kept alive in the twists. It starts above where world 1 ends and climbs, a breather level
(ground at several heights, or planks) after every two levels; its levels go past world 1's
hardest (tier 1: more monsters at once, wider crossings, two platform crossings in a row). The
boss levels 2_10, 2_20 and 2_30 are a short approach and an arena (BOSS_LEVELS below). The
difficulties are targets, as in world 1's plan.
"""

from toolkit import Builder, LevelPlan, boss_level
from world1_plan import SKY_PLANKS

# The tileset the levels are drawn with (its tile layout is world 1's).
TILESET_WORLD = 2
# The longest a level may be (to its flag): a little more than world 1's, for its wider crossings.
LONGEST = 200

W1 = ["pits", "heights", "planks", "springs", "flames", "thorns", "walkers", "snails",
      "hedgehogs", "spiders", "fish", "fire"]


def level(name, idea, difficulty, twist=(), breather=False, secret="gold", **more):
    return LevelPlan(name, idea, difficulty, W1 + list(twist), breather=breather, secret=secret,
                     tileset_world=TILESET_WORLD, tier=1, **more)


PLAN = [
    # The world's first level is gentle: its crossings are no wider than world 1's widest.
    level("2_1", "platforms", 12.66, ["walkers", "birds"], widest_crossing=9),
    level("2_2", "birds", 12.5, ["pits", "snails"]),
    level("2_3", "heights", 3.5, ["platforms"], breather=True, secret="hidden"),
    level("2_4", "platforms", 12.7, ["birds", "walkers"]),
    level("2_5", "platforms", 12.54, ["birds", "springs"]),
    level("2_6", "planks", 3.5, ["birds"], breather=True, secret="heart"),
    level("2_7", "platforms", 12.48, ["birds", "pits"]),
    level("2_8", "birds", 12.57, ["hedgehogs", "platforms"]),
    level("2_9", "heights", 3.5, ["springs"], breather=True, secret="hidden"),
    level("2_11", "platforms", 12.85, ["pits", "snails"]),
    level("2_12", "birds", 13.0, ["hedgehogs", "platforms"]),
    level("2_13", "planks", 3.5, ["platforms"], breather=True, secret="heart"),
    level("2_14", "platforms", 13.18, ["birds", "springs"]),
    level("2_15", "platforms", 13.43, ["birds", "walkers"]),
    level("2_16", "heights", 3.5, ["birds"], breather=True, secret="hidden"),
    level("2_17", "fish", 13.9, ["birds", "platforms"]),
    level("2_18", "platforms", 14.11, ["pits", "snails"]),
    level("2_19", "planks", 3.5, ["fish"], breather=True, secret="heart"),
    level("2_21", "birds", 14.14, ["walkers", "pits"]),
    level("2_22", "platforms", 14.44, ["walkers", "birds"]),
    level("2_23", "heights", 3.5, ["thorns"], breather=True, secret="hidden"),
    level("2_24", "birds", 14.78, ["pits", "snails"]),
    level("2_25", "platforms", 14.54, ["walkers", "birds"]),
    level("2_26", "planks", 3.5, ["fire"], breather=True, secret="heart"),
    level("2_27", "birds", 15.43, ["pits", "thorns"]),
    level("2_28", "birds", 15.46, ["pits", "flames"]),
    level("2_29", "birds", 15.18, ["fish", "springs"], secret="heart"),
]

# The boss levels: world 1's three bosses in its order, as tough as they are there, with more
# bullets on the way in than world 1 gives (the monkey, which kills at a touch, and the sky boss,
# in an arena like 1_30's, ten); the approaches recall the world's own ideas, a little harder
# than world 1's, before the arena.
BOSS_LEVELS = [
    # (No birds just before the monkey: one that gives chase follows him into the arena.)
    ("2_10", "MonkeyBoss", ("platforms", "pits"), {"bullets": 10}),
    ("2_20", "StoneBoss", ("birds", "pits"), {"bullets": 8}),
    ("2_30", "SkyBoss", ("platforms", "walkers"), {"bullets": 10, "planks": SKY_PLANKS}),
]


def boss_levels():
    return [boss_level(name, boss, builder=Builder(name, world=2, tileset_world=TILESET_WORLD),
                       approach=approach, intensity=0.45, **more)
            for name, boss, approach, more in BOSS_LEVELS]
