"""World 3's plan (snow peaks over icy water): floes that sink under him, fish in the water-side
gaps (and, from two, the one that leaps), moving platforms, birds and springs; the earlier worlds'
walkers and snails come back in the twists.

Each level tells one idea and twists it with the two earlier ideas it names last; the
difficulty climbs across the world from above where the world before ended, with a breather
level (ground at several heights, or planks) after every two levels. The difficulties are
targets: each level is composed at the intensity whose measured difficulty comes closest,
still rising (or, for a breather, dipping) from the level before. The boss levels 3_10,
3_20 and 3_30 are a short approach and an arena (BOSS_LEVELS below).
"""

from toolkit import Builder, LevelPlan, boss_level
from world1_plan import SKY_PLANKS


def plan(name, idea, difficulty, earlier, breather=False, secret="gold"):
    p = LevelPlan(name, idea, difficulty, earlier, breather, secret)
    p.extra = min(1, 0)  # a later world's levels are denser
    return p


PLAN = [
    plan("3_1", "sinking", 9.0, ["pits", "walkers"]),
    plan("3_2", "fish", 9.1, ["sinking", "snails"]),
    plan("3_3", "heights", 4.5, ["fish", "sinking"], breather=True, secret="hidden"),
    plan("3_4", "platforms", 9.2, ["sinking", "birds"]),
    plan("3_5", "birds", 9.3, ["fish", "platforms"]),
    plan("3_6", "planks", 4.5, ["birds", "springs"], breather=True, secret="heart"),
    plan("3_7", "sinking", 9.4, ["platforms", "fish"]),
    plan("3_8", "springs", 9.6, ["sinking", "birds"]),
    plan("3_9", "heights", 4.5, ["springs", "snails"], breather=True, secret="shoes"),
    plan("3_11", "fish", 9.7, ["birds", "sinking"]),
    plan("3_12", "snails", 9.8, ["sinking", "fish"]),
    plan("3_13", "planks", 4.5, ["snails", "platforms"], breather=True, secret="magnet"),
    plan("3_14", "platforms", 9.9, ["fish", "springs"]),
    plan("3_15", "sinking", 10.0, ["birds", "snails"]),
    plan("3_16", "heights", 4.5, ["platforms", "fish"], breather=True, secret="hidden"),
    plan("3_17", "birds", 10.1, ["sinking", "platforms"]),
    plan("3_18", "fish", 10.2, ["springs", "birds"]),
    plan("3_19", "planks", 4.5, ["fish", "walkers"], breather=True, secret="heart"),
    plan("3_21", "sinking", 10.3, ["fish", "birds"]),
    plan("3_22", "springs", 10.4, ["platforms", "fish"]),
    plan("3_23", "heights", 4.5, ["sinking", "snails"], breather=True, secret="shoes"),
    plan("3_24", "fish", 10.6, ["sinking", "platforms"]),
    plan("3_25", "birds", 10.7, ["fish", "sinking"]),
    plan("3_26", "planks", 4.5, ["birds", "sinking"], breather=True, secret="magnet"),
    plan("3_27", "platforms", 10.8, ["sinking", "fish"]),
    plan("3_28", "sinking", 10.9, ["birds", "fish"]),
    plan("3_29", "fish", 11.0, ["sinking", "birds"]),
]

# The boss levels: the monkey, the stone boss, then the sky boss in world 1's arena (its high
# ground to shoot it from), each a little quicker than the world before's; each approach recalls
# two of the world's ideas before the arena.
BOSS_LEVELS = [
    ("3_10", "MonkeyBoss", ("sinking", "fish"), {"health": 12.0, "speed": 1.2}),
    ("3_20", "StoneBoss", ("sinking", "springs"), {"minAttackTime": 1.9, "maxAttackTime": 3.8}),
    ("3_30", "SkyBoss", ("springs", "birds"), {"bullets": 10, "planks": SKY_PLANKS,
                                              "speedAttack": 5.5}),
]


def boss_levels():
    return [boss_level(name, boss, builder=Builder(name, world=3), approach=approach,
                       intensity=0.5, **props)
            for name, boss, approach, props in BOSS_LEVELS]
