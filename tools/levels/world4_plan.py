"""World 4's plan (the glowing hollow): planks that crumble under him, spiders dropping from the
dark, trees gliding across the way, burrows that roll stones at him, hedgehogs and their spines,
thorns; a burrow of walkers now and then.

Each level tells one idea and twists it with the two earlier ideas it names last; the
difficulty climbs across the world from above where the world before ended, with a breather
level (ground at several heights, or planks) after every two levels. The difficulties are
targets: each level is composed at the intensity whose measured difficulty comes closest,
still rising (or, for a breather, dipping) from the level before. The boss levels 4_10,
4_20 and 4_30 are not composed.
"""

from toolkit import LevelPlan


def plan(name, idea, difficulty, earlier, breather=False, secret="gold"):
    p = LevelPlan(name, idea, difficulty, earlier, breather, secret)
    p.extra = min(1, 1)  # a later world's levels are denser
    return p


PLAN = [
    plan("4_1", "vanishing", 8.5, ["pits", "walkers"]),
    plan("4_2", "spiders", 8.6, ["vanishing", "snails"]),
    plan("4_3", "heights", 4.5, ["spiders", "vanishing"], breather=True, secret="hidden"),
    plan("4_4", "trees", 8.8, ["vanishing", "spiders"]),
    plan("4_5", "thorns", 8.9, ["trees", "spiders"]),
    plan("4_6", "planks", 4.5, ["trees", "thorns"], breather=True, secret="heart"),
    plan("4_7", "spiders", 9.0, ["trees", "spawner"]),
    plan("4_8", "trees", 9.2, ["spiders", "thorns"]),
    plan("4_9", "heights", 4.5, ["hedgehogs", "trees"], breather=True, secret="shoes"),
    plan("4_11", "stones", 9.3, ["vanishing", "trees"]),
    plan("4_12", "hedgehogs", 9.4, ["stones", "spiders"]),
    plan("4_13", "planks", 4.5, ["spiders", "spawner"], breather=True, secret="magnet"),
    plan("4_14", "vanishing", 9.6, ["spiders", "thorns"]),
    plan("4_15", "stones", 9.7, ["hedgehogs", "spiders"]),
    plan("4_16", "heights", 4.5, ["vanishing", "thorns"], breather=True, secret="hidden"),
    plan("4_17", "hedgehogs", 9.8, ["vanishing", "stones"]),
    plan("4_18", "vanishing", 10.0, ["trees", "spawner"]),
    plan("4_19", "planks", 4.5, ["stones", "spiders"], breather=True, secret="heart"),
    plan("4_21", "stones", 10.1, ["spawner", "vanishing"]),
    plan("4_22", "vanishing", 10.2, ["hedgehogs", "stones"]),
    plan("4_23", "heights", 4.5, ["trees", "vanishing"], breather=True, secret="shoes"),
    plan("4_24", "birds", 10.4, ["stones", "spiders"]),
    plan("4_25", "vanishing", 10.5, ["spiders", "trees"]),
    plan("4_26", "planks", 4.5, ["vanishing", "hedgehogs"], breather=True, secret="magnet"),
    plan("4_27", "birds", 10.6, ["vanishing", "stones"]),
    plan("4_28", "sinking", 10.8, ["spawner", "vanishing"]),
    plan("4_29", "vanishing", 10.9, ["birds", "stones"]),
]
