"""World 5's plan (the cinder keep): pits of fire that fire balls leap out of, flames to time,
burning balls and the fire creatures that run at him; and everything the earlier worlds taught,
in combination: sinking floes, crumbling planks, spiders, fish, stones, trees, birds.

Each level tells one idea and twists it with the two earlier ideas it names last; the
difficulty climbs across the world from above where the world before ended, with a breather
level (ground at several heights, or planks) after every two levels. The difficulties are
targets: each level is composed at the intensity whose measured difficulty comes closest,
still rising (or, for a breather, dipping) from the level before. The boss levels 5_10,
5_20 and 5_30 are a short approach and an arena (BOSS_LEVELS below).
"""

from toolkit import Builder, LevelPlan, _by, boss_level

# The keep is the last test: its dangers come more at once than anywhere before (more flames in
# a row, more pits of fire, more burning balls and fire creatures together, more spiders and
# birds at a time, crumbling planks that go sooner), so that it starts where the hollow ended.
def sparse(block):
    """The block with every other gold it strews left out: its dangers come closer together
    than an open world's, and the golds over them would otherwise crowd the way."""
    def build(b, s):
        before = len(b.L.objects)
        part = block(b, s)
        added = b.L.objects[before:]
        golds = [o for o in added if o["type"] == "Gold"]
        dropped = {id(o) for o in golds[1::2]}
        b.L.objects[before:] = [o for o in added if id(o) not in dropped]
        return part
    return build


IDEAS = {
    "flames": sparse(lambda b, s: b.flames(_by((2, 3, 4, 5), s), spacing=2)),
    "fire": sparse(lambda b, s: b.fire(_by((1, 2, 3, 4), s), spacing=4)),
    "lava": sparse(lambda b, s: b.lava(_by((1, 2, 3, 4), s), between=2)),
    # Thorns kill at a touch: never wider than four, which a double jump clears with room.
    "thorns": lambda b, s: b.thorns(min(4, _by((3, 4, 5), s))),
    "spiders": lambda b, s: b.spiders(_by((1, 2, 3, 4), s), spacing=5, lead=5),
    "birds": lambda b, s: b.birds(_by((1, 2, 3, 4), s)),
    "vanishing": lambda b, s: b.vanishing(*_by(((2, 2, 1.5), (2, 3, 1.2), (3, 2, 1.0),
                                                (3, 3, 0.8)), s)),
    "sinking": lambda b, s: b.sinking(*_by(((2, 2), (2, 3), (3, 2), (3, 3)), s)),
}


def plan(name, idea, difficulty, earlier, breather=False, secret="gold"):
    p = LevelPlan(name, idea, difficulty, earlier, breather, secret)
    p.extra = min(1, 2)  # a later world's levels are denser
    p.ideas = IDEAS
    return p


PLAN = [
    plan("5_1", "lava", 13.0, ["pits", "thorns"]),
    plan("5_2", "flames", 12.6, ["fire", "thorns"]),
    plan("5_3", "heights", 5.0, ["fire", "flames"], breather=True, secret="hidden"),
    plan("5_4", "thorns", 12.7, ["fire", "spiders"]),
    plan("5_5", "flames", 12.8, ["stones", "lava"]),
    plan("5_6", "planks", 5.0, ["flames", "fire"], breather=True, secret="heart"),
    plan("5_7", "lava", 12.9, ["flames", "fire"]),
    plan("5_8", "flames", 13.1, ["lava", "spiders"]),
    plan("5_9", "heights", 5.0, ["fire", "sinking"], breather=True, secret="shoes"),
    plan("5_11", "lava", 13.2, ["trees", "fire"]),
    plan("5_12", "thorns", 13.3, ["vanishing", "lava"]),
    plan("5_13", "planks", 5.0, ["lava", "spiders"], breather=True, secret="magnet"),
    plan("5_14", "lava", 13.4, ["sinking", "flames"]),
    plan("5_15", "flames", 13.5, ["sinking", "lava"]),
    plan("5_16", "heights", 5.0, ["flames", "vanishing"], breather=True, secret="hidden"),
    plan("5_17", "lava", 13.6, ["fish", "flames"]),
    plan("5_18", "birds", 13.7, ["vanishing", "lava"]),
    plan("5_19", "planks", 5.0, ["fire", "stones"], breather=True, secret="heart"),
    plan("5_21", "birds", 13.8, ["hedgehogs", "lava"]),
    plan("5_22", "flames", 13.9, ["sinking", "fire"]),
    plan("5_23", "heights", 5.0, ["lava", "snails"], breather=True, secret="shoes"),
    plan("5_24", "lava", 14.1, ["vanishing", "fire"]),
    plan("5_25", "thorns", 14.2, ["fish", "lava"]),
    plan("5_26", "planks", 5.0, ["sinking", "fire"], breather=True, secret="magnet"),
    plan("5_27", "lava", 14.3, ["spiders", "vanishing"]),
    plan("5_28", "birds", 14.4, ["lava", "sinking"]),
    plan("5_29", "lava", 14.5, ["fire", "spawner"]),
]

# The boss levels: the monkey, the stone boss, then the sky boss that ends the game; each
# approach recalls two of the keep's ideas before the arena, and each boss is a little quicker
# than world 4's and takes more beating than in its first fight.
BOSS_LEVELS = [
    ("5_10", "MonkeyBoss", ("fire", "flames"), {"health": 14.0, "speed": 1.6}),
    ("5_20", "StoneBoss", ("lava", "vanishing"), {"health": 140.0, "minAttackTime": 1.4,
                                                  "maxAttackTime": 2.8}),
    # The sky boss is only hit as it dives at him: more bullets to pick up on the way in, and
    # it hangs over the near half of the arena and a little lower, so that it comes at him
    # across the arena, where a shot meets it, rather than dropping on him from above.
    ("5_30", "SkyBoss", ("sinking", "fire"), {"health": 12.0, "bullets": 14, "speedAttack": 6.5,
                                               "localPointBackUps": "-6,-1;-3,0;0,-1"}),
]
BOSS_INTENSITY = 0.6


def boss_levels():
    return [boss_level(name, boss, builder=Builder(name, world=5), approach=approach,
                       intensity=BOSS_INTENSITY, **props)
            for name, boss, approach, props in BOSS_LEVELS]
