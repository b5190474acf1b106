"""World 5's plan (the cinder keep): pits of fire that fire balls leap out of, flames to time,
burning balls and the fire creatures that run at him; and everything the earlier worlds taught,
in combination: sinking floes, crumbling planks, spiders, fish, stones, trees, birds.

Each level tells one idea and twists it with the two earlier ideas it names last; the
difficulty climbs across the world from above where the world before ended, with a breather
level (ground at several heights, or planks) after every two levels. The difficulties are
targets: each level is composed at the intensity whose measured difficulty comes closest,
still rising (or, for a breather, dipping) from the level before. The boss levels 5_10,
5_20 and 5_30 are not composed.
"""

from toolkit import Builder, LevelPlan, boss_level


def plan(name, idea, difficulty, earlier, breather=False, secret="gold"):
    p = LevelPlan(name, idea, difficulty, earlier, breather, secret)
    p.extra = min(1, 2)  # a later world's levels are denser
    return p


PLAN = [
    plan("5_1", "flames", 9.0, ["pits", "thorns"]),
    plan("5_2", "fire", 9.2, ["flames", "thorns"]),
    plan("5_3", "heights", 5.0, ["fire", "flames"], breather=True, secret="hidden"),
    plan("5_4", "thorns", 9.3, ["fire", "spiders"]),
    plan("5_5", "fire", 9.5, ["stones", "flames"]),
    plan("5_6", "planks", 5.0, ["flames", "fire"], breather=True, secret="heart"),
    plan("5_7", "lava", 9.6, ["flames", "fire"]),
    plan("5_8", "flames", 9.8, ["lava", "spiders"]),
    plan("5_9", "heights", 5.0, ["fire", "sinking"], breather=True, secret="shoes"),
    plan("5_11", "lava", 9.9, ["trees", "fire"]),
    plan("5_12", "vanishing", 10.1, ["fire", "stones"]),
    plan("5_13", "planks", 5.0, ["lava", "spiders"], breather=True, secret="magnet"),
    plan("5_14", "lava", 10.2, ["sinking", "flames"]),
    plan("5_15", "sinking", 10.4, ["fire", "lava"]),
    plan("5_16", "heights", 5.0, ["flames", "vanishing"], breather=True, secret="hidden"),
    plan("5_17", "lava", 10.6, ["fish", "flames"]),
    plan("5_18", "vanishing", 10.7, ["fire", "lava"]),
    plan("5_19", "planks", 5.0, ["fire", "stones"], breather=True, secret="heart"),
    plan("5_21", "birds", 10.9, ["hedgehogs", "lava"]),
    plan("5_22", "sinking", 11.0, ["flames", "fire"]),
    plan("5_23", "heights", 5.0, ["lava", "snails"], breather=True, secret="shoes"),
    plan("5_24", "lava", 11.2, ["vanishing", "fire"]),
    plan("5_25", "fish", 11.3, ["fire", "lava"]),
    plan("5_26", "planks", 5.0, ["sinking", "fire"], breather=True, secret="magnet"),
    plan("5_27", "vanishing", 11.5, ["spiders", "fire"]),
    plan("5_28", "birds", 11.7, ["lava", "sinking"]),
    plan("5_29", "lava", 11.8, ["fire", "spawner"]),
]

# The boss levels: the monkey, the stone boss, then the sky boss that ends the game; each
# approach recalls two of the keep's ideas before the arena, harder than world 1's, and the
# bosses take more beating than in their first fights.
BOSS_LEVELS = [
    ("5_10", "MonkeyBoss", ("fire", "flames"), {"health": 14.0}),
    ("5_20", "StoneBoss", ("lava", "vanishing"), {"health": 140.0}),
    # The sky boss is only hit as it dives at him: more bullets to pick up on the way in, and
    # it hangs over the near half of the arena and a little lower, so that it comes at him
    # across the arena, where a shot meets it, rather than dropping on him from above.
    ("5_30", "SkyBoss", ("sinking", "fire"), {"health": 12.0, "bullets": 14,
                                               "localPointBackUps": "-6,-1;-3,0;0,-1"}),
]
BOSS_INTENSITY = 0.6


def boss_levels():
    return [boss_level(name, boss, builder=Builder(name, world=5), approach=approach,
                       intensity=BOSS_INTENSITY, **props)
            for name, boss, approach, props in BOSS_LEVELS]
