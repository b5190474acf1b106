"""World 2's plan (Sunbaked Canyon): moving platforms, birds and longer gaps, with world 1's
ideas kept alive in the twists. It starts above where world 1 ends and climbs, a breather level
(ground at several heights, or planks) after every two levels; its levels go past world 1's
hardest (tier 1: more monsters at once, wider crossings, two platform crossings in a row). The
boss levels 2_10, 2_20 and 2_30 are not composed. The difficulties are targets, as in world 1's
plan.
"""

from toolkit import LevelPlan

# The tileset the levels are drawn with (its tile layout is world 1's).
TILESET_WORLD = 2
# The longest a level may be (to its flag): a little more than world 1's, for its wider crossings.
LONGEST = 200

W1 = ["pits", "heights", "planks", "springs", "flames", "thorns", "walkers", "snails",
      "hedgehogs", "spiders", "fish", "fire"]


def level(name, idea, difficulty, twist=(), breather=False, secret="gold"):
    return LevelPlan(name, idea, difficulty, W1 + list(twist), breather=breather, secret=secret,
                     tileset_world=TILESET_WORLD, tier=1)


PLAN = [
    level("2_1", "platforms", 12.66, ["walkers", "birds"]),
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

# The levels that ship so far: each proved by its replay (the rest of the plan is composed all
# the same, so these are the files the whole plan makes).
SHIPPED = {f"2_{n}" for n in range(1, 10)}
