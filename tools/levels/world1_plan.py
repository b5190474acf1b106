"""World 1's plan: the levels the toolkit composes (1_1 to 1_3 are drawn by hand in world1.py;
the boss levels 1_10, 1_20 and 1_30 are a short approach and an arena, BOSS_LEVELS below). Each level tells one idea, and twists it
with the last of the earlier ideas it names; the difficulty climbs across the world, with a
breather level (a dip: ground at several heights, or planks) after every two levels. The difficulties are targets: each level is
composed at the intensity whose measured difficulty comes closest, still rising (or, for a
breather, dipping) from the level before.
"""

from toolkit import LevelPlan, boss_level

W1 = ["pits", "heights", "planks", "springs", "flames", "thorns"]  # taught by 1_1 to 1_3

PLAN = [
    LevelPlan("1_4", "walkers", 5.5, W1 + ["pits"]),
    LevelPlan("1_5", "snails", 5.9, W1 + ["walkers"]),
    LevelPlan("1_6", "heights", 3.0, W1 + ["walkers"], breather=True, secret="hidden"),
    LevelPlan("1_7", "hedgehogs", 6.4, W1 + ["walkers"]),
    LevelPlan("1_8", "trees", 6.8, W1 + ["hedgehogs"]),
    LevelPlan("1_9", "planks", 3.0, W1 + ["snails"], breather=True, secret="heart"),
    LevelPlan("1_11", "spiders", 7.2, W1 + ["walkers"]),
    LevelPlan("1_12", "thorns", 7.7, W1 + ["hedgehogs"]),
    LevelPlan("1_13", "heights", 3.0, W1 + ["spiders"], breather=True, secret="hidden"),
    LevelPlan("1_14", "fire", 8.1, W1 + ["snails"]),
    LevelPlan("1_15", "springs", 8.6, W1 + ["spiders"]),
    LevelPlan("1_16", "planks", 3.0, W1 + ["fire"], breather=True, secret="heart"),
    LevelPlan("1_17", "flames", 9.0, W1 + ["snails"]),
    LevelPlan("1_18", "fish", 9.4, W1 + ["birds"]),
    LevelPlan("1_19", "heights", 3.0, W1 + ["fish"], breather=True, secret="hidden"),
    LevelPlan("1_21", "birds", 9.9, W1 + ["pits"]),
    LevelPlan("1_22", "walkers", 10.3, W1 + ["spiders"]),
    LevelPlan("1_23", "planks", 3.0, W1 + ["birds"], breather=True, secret="heart"),
    LevelPlan("1_24", "fish", 10.8, W1 + ["birds"]),
    LevelPlan("1_25", "snails", 11.2, W1 + ["walkers"]),
    LevelPlan("1_26", "heights", 3.0, W1 + ["flames"], breather=True, secret="hidden"),
    LevelPlan("1_27", "fish", 11.6, W1 + ["fire"]),
    LevelPlan("1_28", "snails", 12.1, W1 + ["trees"]),
    LevelPlan("1_29", "birds", 12.5, W1 + ["spawner"], secret="heart"),
]

# The boss levels: the monkey first, then the stone boss, then the sky boss; each approach
# recalls two of the world's ideas, gently, before the arena.
# The sky boss patrols five units up and is level with him on the ground only at the end of its
# dives: its arena ends in high ground, a plank at its height against the far wall (past the end
# of its patrol) reached by a lower one, to shoot it from as it patrols and as it dives, and has
# more bullets on the way in.
SKY_PLANKS = ((12, 3, 3), (16, 5, 5))
BOSS_LEVELS = [
    ("1_10", "MonkeyBoss", ("pits", "walkers"), {}),
    ("1_20", "StoneBoss", ("snails", "springs"), {}),
    ("1_30", "SkyBoss", ("hedgehogs", "heights"), {"bullets": 10, "planks": SKY_PLANKS}),
]


def boss_levels():
    return [boss_level(name, boss, approach=approach, **more)
            for name, boss, approach, more in BOSS_LEVELS]
