"""World 4's plan (the glowing hollow): planks that crumble under him, spiders dropping from the
dark, trees gliding across the way, burrows that roll stones at him, hedgehogs and their spines,
thorns; a burrow of walkers now and then.

Each level tells one idea and twists it with the two earlier ideas it names last; the
difficulty climbs across the world from above where the world before ended, with a breather
level (ground at several heights, or planks) after every two levels. The difficulties are
targets: each level is composed at the intensity whose measured difficulty comes closest,
still rising (or, for a breather, dipping) from the level before. The boss levels 4_10,
4_20 and 4_30 are a short approach and an arena (BOSS_LEVELS below).
"""

from toolkit import Builder, LevelPlan, _by, boss_level
from world1_plan import SKY_PLANKS

# The hollow is close: its creatures come nearer together than in the open worlds, so a level of
# them asks as much as one of the crumbling planks (the spiders' threads drop them as he comes,
# five units apart; the hedgehogs' stretch and the trees' glade are as tight).
IDEAS = {
    "spiders": lambda b, s: b.spiders(_by((1, 2, 3, 4), s), spacing=5, lead=5),
    "hedgehogs": lambda b, s: b.monsters("MonsterHedgepig", _by((1, 2, 3, 3), s), "hedgehogs",
                                         spacing=5),
    "trees": lambda b, s: b.glade(_by((1, 2, 3, 4), s), spacing=5),
}


def plan(name, idea, difficulty, earlier, breather=False, secret="gold"):
    p = LevelPlan(name, idea, difficulty, earlier, breather, secret)
    p.ideas = IDEAS
    return p


PLAN = [
    plan("4_1", "vanishing", 10.8, ["thorns", "snails"]),
    plan("4_2", "spiders", 10.9, ["vanishing", "snails"]),
    plan("4_3", "heights", 4.5, ["spiders", "vanishing"], breather=True, secret="hidden"),
    plan("4_4", "trees", 11.0, ["vanishing", "spiders"]),
    plan("4_5", "thorns", 11.1, ["trees", "spiders"]),
    plan("4_6", "planks", 4.5, ["trees", "thorns"], breather=True, secret="heart"),
    plan("4_7", "spiders", 11.2, ["trees", "spawner"]),
    plan("4_8", "trees", 11.3, ["spiders", "thorns"]),
    plan("4_9", "heights", 4.5, ["hedgehogs", "trees"], breather=True, secret="shoes"),
    plan("4_11", "thorns", 11.4, ["stones", "trees"]),
    plan("4_12", "hedgehogs", 11.5, ["stones", "spiders"]),
    plan("4_13", "planks", 4.5, ["spiders", "spawner"], breather=True, secret="magnet"),
    plan("4_14", "vanishing", 11.6, ["spiders", "thorns"]),
    plan("4_15", "trees", 11.7, ["stones", "spiders"]),
    plan("4_16", "heights", 4.5, ["vanishing", "thorns"], breather=True, secret="hidden"),
    plan("4_17", "hedgehogs", 11.8, ["spiders", "trees"]),
    plan("4_18", "spiders", 11.9, ["vanishing", "spawner"]),
    plan("4_19", "planks", 4.5, ["stones", "spiders"], breather=True, secret="heart"),
    plan("4_21", "birds", 12.0, ["stones", "trees"]),
    plan("4_22", "hedgehogs", 12.1, ["vanishing", "stones"]),
    plan("4_23", "heights", 4.5, ["trees", "vanishing"], breather=True, secret="shoes"),
    plan("4_24", "birds", 12.2, ["stones", "spiders"]),
    plan("4_25", "trees", 12.3, ["vanishing", "spiders"]),
    plan("4_26", "planks", 4.5, ["vanishing", "hedgehogs"], breather=True, secret="magnet"),
    plan("4_27", "birds", 12.4, ["vanishing", "stones"]),
    plan("4_28", "trees", 12.5, ["sinking", "spawner"]),
    plan("4_29", "spiders", 12.6, ["birds", "stones"]),
]

# The boss levels: the monkey, the stone boss, then the sky boss in world 1's arena (its high
# ground to shoot it from), each a little quicker than the world before's; each approach recalls
# two of the world's ideas before the arena.
BOSS_LEVELS = [
    ("4_10", "MonkeyBoss", ("vanishing", "spiders"), {"health": 14.0, "speed": 1.4}),
    ("4_20", "StoneBoss", ("trees", "stones"), {"minAttackTime": 1.6, "maxAttackTime": 3.2}),
    ("4_30", "SkyBoss", ("hedgehogs", "thorns"), {"bullets": 10, "planks": SKY_PLANKS,
                                                 "speedAttack": 6.0}),
]


def boss_levels():
    return [boss_level(name, boss, builder=Builder(name, world=4), approach=approach,
                       intensity=0.6, **props)
            for name, boss, approach, props in BOSS_LEVELS]
