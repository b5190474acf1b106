"""The level toolkit: named building blocks, each with a difficulty, composed into levels along a
world's difficulty curve.

A level tells one idea in four beats (introduce it where failing costs little, develop it, twist
it with an earlier idea, conclude), with a breather after each hard part, a check point before
each hard part, golds along the main path and arcs over the jumps, a block group with a secret,
a safe lower and a richer upper route, ground at several heights, and a timer that fits its
length. Blocks are laid left to right by a Builder; compose() tells a LevelPlan in beats; the
result is a tiled_map.Level (plain Tiled 1.8, hand-editable in Tiled).

  import toolkit
  level = toolkit.compose(toolkit.LevelPlan("1_4", "walkers", 2.0, earlier=["pits"]))
  open("1_4.tmj", "w").write(level.dumps())

The same difficulty table rates a block when it is placed and a level file when it is measured
(measures.py), so what a plan asks for is what the finished file shows.
"""

import functools
import os
import re

from world1 import BULLET, GOLD, HEALTH, HEIGHT, MAGNET, RUN_SHOES, SHIELD, Meadow

G = 3
HERE = os.path.dirname(os.path.abspath(__file__))
GAME_SOURCES = os.path.join(os.path.dirname(os.path.dirname(HERE)), "game")

# How hard things are. A pit by its width (a ground jump clears 5, the air jump 7; springs and
# planks aside); a monster by its class; a hazard by its class (thorns per unit of width).
PIT = {1: 0.3, 2: 0.5, 3: 0.8, 4: 1.2, 5: 1.8, 6: 2.6, 7: 3.4}
MONSTER = {"MonsterNormal": 1.0, "MonsterSnail": 1.2, "MonsterHedgepig": 1.6, "BirdNormal": 1.3,
           "MonsterSpider": 1.5, "MonsterFish": 1.2, "MonsterFishAttack": 1.6, "FireEvil": 2.0,
           "MonsterTreeMoving": 1.6, "AutoSpawn": 3.0, "FireBall": 1.0, "MovingFireBall": 1.4,
           "ChasingStone": 1.5}
HAZARD = {"FlameFire": 0.9, "KillPlayerOnTouch": 0.5}   # thorns: per unit of width
STEP_UP = {3: 0.8, 4: 1.2}     # a step this high wants the air jump
SPRING = 0.4
# Platforms that sink or crumble under him, by what one asks of him (a crumbling one more the
# sooner it goes: appearTime + 0.5 s after he steps on it).
RIDE = {"SinkPlatformController": 0.6, "DisappearPlatformController": 0.5}


def ride_weight(cls, props):
    if cls == "DisappearPlatformController":
        return RIDE[cls] + 0.4 * max(0.0, 2.0 - float(props.get("appearTime", 3.0)))
    return RIDE[cls]
HARD = 1.6                     # a part at least this hard gets a check point before it
CLUSTER = 5.0                  # challenges this close together are one stretch
PACE = 24                      # most units from one stretch of challenges to the next


@functools.lru_cache(maxsize=None)
def _templates():
    return frozenset(_read_templates())


def registered_templates():
    """The templates the game registers (engine.templates().Register("Name", ...) in game/)."""
    return set(_templates())


def _read_templates():
    names = set()
    for folder, _, files in os.walk(GAME_SOURCES):
        for f in files:
            if f.endswith(".cpp"):
                with open(os.path.join(folder, f), encoding="utf-8") as fh:
                    text = fh.read()
                # templates.Register("Name", ...), Register(engine, "Name", ...), and the
                # kinds tables: {&Type::RegisterType, "Name", &Type::BuildTemplate} (or a
                # builder function of its own: {nullptr, "Name", &BuildNameTemplate}).
                names.update(re.findall(r'Register\(\s*(?:engine,\s*)?"([A-Za-z]+)"', text))
                names.update(re.findall(r'"([A-Za-z]+)",\s*&[\w:]*Build\w*Template\s*\}', text))
    return names


class Part:
    """A placed block: what it is, where, how hard."""

    def __init__(self, block, idea, x0, x1, difficulty):
        self.block, self.idea, self.x0, self.x1, self.difficulty = (block, idea, x0, x1,
                                                                    difficulty)

    @property
    def hard(self):
        return self.difficulty >= HARD

    def __repr__(self):
        return f"{self.block}({self.x0}-{self.x1}, {self.difficulty:.1f})"


class Builder:
    """Lays blocks left to right on a meadow. `x` is the next free column, `g` the ground
    height there."""

    MAX_WIDTH = 400

    def __init__(self, name, timer=200, world=1, tileset_world=None):
        self.L = Meadow(name, self.MAX_WIDTH, timer, world, tileset_world)
        self.name = name
        self.world, self.tileset_world = world, tileset_world
        # The standard of a normal level, as compose() lays blocks: trees of a pair closer, a
        # check point before a leaping fish, birds that only hover before a platform crossing.
        self.standard = False
        # The widest gap a platform crossing may have here (None: as wide as the intensity asks).
        self.widest_crossing = None
        self.x = 1
        self.g = G
        self.parts = []
        self.count = {}
        self.check_points = []

    # Little helpers --------------------------------------------------------------------------
    def label(self, kind):
        self.count[kind] = self.count.get(kind, 0) + 1
        return f"{kind}{self.count[kind]}"

    def flat(self, n, height=None):
        if height is not None:
            self.g = height
        self.L.ground(self.x, self.x + n, self.g)
        self.x += n

    def golds(self, x0, n, step=2.0, y=None):
        """A line of golds at body height (running takes them)."""
        for i in range(n):
            gx = x0 + i * step
            self.L.point("Gold", gx + 0.5, (self.L.top[int(gx)] if y is None else y) + 0.8)

    def arc(self, x0, x1, y, rise, n):
        self.L.gold_arc(x0 + 0.5, x1 + 0.5, y + 1.2, rise, n)

    def part(self, block, idea, x0, difficulty):
        p = Part(block, idea, x0, self.x, difficulty)
        self.parts.append(p)
        return p

    def challenge_xs(self):
        """Where the challenges laid so far start: pits, monsters, hazards, springs, tall steps."""
        L = self.L
        xs = []
        for c in range(1, self.x):
            if L.top[c] == 0 and L.top[c - 1] != 0:
                xs.append(c)
            elif L.top[c] and L.top[c - 1] and L.top[c] - L.top[c - 1] in STEP_UP:
                xs.append(c)
        kinds = set(MONSTER) | set(HAZARD) | {"Spring"}
        xs += [o["x"] for o in L.objects if o["type"] in kinds]
        return sorted(xs)

    def last_stretch(self):
        """Where the last stretch of challenges (challenges close together) started."""
        xs = self.challenge_xs()
        if not xs:
            return None
        start = xs[-1]
        for a, b in zip(reversed(xs[:-1]), reversed(xs)):
            if b - a > CLUSTER:
                break
            start = a
        return start

    def keep_pace(self, ahead):
        """Before a block whose first challenge comes `ahead` units on: a short pit first when
        the player would otherwise go too long with nothing to jump or dodge."""
        last = self.last_stretch()
        if last is not None and self.x + ahead - last > PACE and self.x + 1 - last <= 25:
            x0 = self.x
            self.flat(1)
            self.L.pit(self.x, self.x + 2)
            self.arc(self.x - 1, self.x + 2, self.g, 1.2, 4)
            self.x += 2
            self.flat(2)
            self.part("pit of 2", "pace", x0, PIT[2])

    def first_challenge(self, fn):
        """How far into the block laid by fn(builder) its first challenge comes (its width when
        it has none), tried on a scratch meadow."""
        scratch = Builder("scratch", world=self.world, tileset_world=self.tileset_world)
        scratch.standard = self.standard
        scratch.widest_crossing = self.widest_crossing
        scratch.x, scratch.g = 3, self.g
        fn(scratch)
        xs = [x for x in scratch.challenge_xs() if x >= 3]
        return (xs[0] if xs else scratch.x) - 3

    # Blocks -------------------------------------------------------------------------------------
    def check_point(self):
        """A check point on the ground just here, with room after it."""
        self.flat(2)
        self.L.check_point(self.x - 2)
        self.check_points.append(self.x - 2)

    def run(self, n, golds=True, decor=None):
        """Flat ground to run along, golds every two units."""
        x0 = self.x
        self.flat(n)
        if golds and n >= 3:
            self.golds(x0 + 1, max(1, (n - 1) // 2))
        if decor:
            self.L.deco(x0 + n // 2, decor)
        return self.part("run", None, x0, 0)

    def breather(self, n=7, health=False):
        """Easy units after a hard part, golds to collect (and a heart now and then)."""
        p = self.run(n, decor="flowers")
        if health:
            self.L.pick_up("Health", p.x0 + n // 2)
        p.block = "breather"
        return p

    def pit(self, width, idea="pits"):
        """A gap in the ground, an arc of golds over it."""
        x0 = self.x
        self.flat(2)
        self.L.pit(self.x, self.x + width)
        self.arc(self.x - 1, self.x + width, self.g, 1.2 + 0.3 * width, width + 2)
        self.x += width
        self.flat(3)
        return self.part(f"pit of {width}", idea, x0, PIT.get(width, 4.0))

    def stairs(self, rises=(1, 1, 2), tread=3, idea="heights"):
        """Steps up (a tread each), a landing cut by a short gap, and down again: ground at
        several heights."""
        x0, base = self.x, self.g
        difficulty = PIT[2]
        for r in rises:
            self.flat(tread, self.g + r)
            self.golds(self.x - tread, 1)
            difficulty += 0.15 + STEP_UP.get(r, 0)
        self.flat(2)
        self.L.pit(self.x, self.x + 2)
        self.arc(self.x - 1, self.x + 2, self.g, 1.2, 4)
        self.x += 2
        self.flat(2)
        for r in reversed(rises):
            self.flat(2, self.g - r)
        self.g = base
        self.flat(2, base)
        return self.part("stairs", idea, x0, difficulty)

    def step(self, rise):
        """A step up or down to stay on: the ground goes on at another height."""
        x0 = self.x
        self.flat(3, self.g + rise)
        return self.part("step", "heights", x0, STEP_UP.get(rise, 0.1))

    def block_row(self, secret="gold", n=4):
        """A row of blocks to hit from below, one of them hiding something."""
        x0 = self.x
        self.flat(n + 3)
        hide = x0 + 1 + n // 2
        for bx in range(x0 + 1, x0 + 1 + n):
            if bx != hide:
                self.L.block(bx, self.g + 3)
            elif secret == "gold":
                self.L.block(bx, self.g + 3, blockTyle="Undestroyable", maxHit=4, treasure=GOLD)
            elif secret == "hidden":
                self.L.block(bx, self.g + 3, isInvisibleBlock=True, blockTyle="Undestroyable",
                             treasure=SHIELD)
            elif secret == "heart":
                self.L.block(bx, self.g + 3, blockTyle="Undestroyable", treasure=HEALTH)
            elif secret == "shoes":
                self.L.block(bx, self.g + 3, blockTyle="Undestroyable", treasure=RUN_SHOES)
            elif secret == "magnet":
                self.L.block(bx, self.g + 3, isInvisibleBlock=True, blockTyle="Undestroyable",
                             treasure=MAGNET)
            else:
                self.L.block(bx, self.g + 3, treasure=BULLET)
        self.golds(x0 + 1, n // 2 + 1, y=self.g + 4.3)
        return self.part("block row", "blocks", x0, 0)

    def routes(self, pit_width=3):
        """Two ways on: a safe lower one over a short gap, and a richer upper one of planks
        reached by a spring, with golds and a booster."""
        x0 = self.x
        self.flat(3)
        self.L.spring(self.x - 2)
        top = self.g + 5
        self.L.plank(self.x - 1, top, 9)
        self.L.gold_row(self.x - 0.5, top + 0.8, 8)
        self.L.pick_up("Booster", self.x + 3, height=top - self.g + 0.8, boosterType="Magnetic")
        self.flat(3)
        self.L.pit(self.x, self.x + pit_width)
        self.arc(self.x - 1, self.x + pit_width, self.g, 1.5, pit_width + 2)
        self.x += pit_width
        self.flat(4)
        return self.part("two routes", "routes", x0, SPRING + PIT[pit_width] * 0.5)

    def planks(self, n=3, idea="planks"):
        """One-way planks rising over a pit, dropped through with Down."""
        x0 = self.x
        self.flat(2)
        width = 3 * n + 1
        self.L.pit(self.x, self.x + width)
        for i in range(n):
            y = self.g + 1 + i
            self.L.plank(self.x + 1 + 3 * i, y, 2)
            self.L.gold_row(self.x + 1.5 + 3 * i, y + 0.8, 2)
        self.x += width
        self.flat(3)
        return self.part("planks", idea, x0, 0.6 + 0.3 * n)

    def spring_jump(self, width=5, idea="springs"):
        """A spring before a wide gap, golds on the high arc it throws him on."""
        x0 = self.x
        self.flat(3)
        self.L.spring(self.x - 1)
        self.L.pit(self.x, self.x + width)
        self.arc(self.x - 1, self.x + width + 1, self.g, 4.0, width + 3)
        self.x += width
        self.flat(3)
        return self.part("spring jump", idea, x0, SPRING + PIT.get(width, 4.0) * 0.6)

    def flames(self, n=1, idea="flames", spacing=3):
        """Flames that burn and rest, to time, `spacing` units apart; golds over each."""
        x0 = self.x
        self.flat(2)
        for i in range(n):
            self.flat(spacing)
            self.L.flame(self.x - 2, startDelay=round(0.8 * i, 2))
            self.arc(self.x - 3, self.x - 1, self.g, 1.5, 3)
        self.flat(2)
        return self.part(f"{n} flames", idea, x0, HAZARD["FlameFire"] * n)

    def thorns(self, width=2, idea="thorns"):
        x0 = self.x
        self.flat(2)
        self.flat(width)
        self.L.spikes(self.x - width, width)
        self.arc(self.x - width - 1, self.x, self.g, 1.5, width + 2)
        self.flat(2)
        return self.part(f"thorns of {width}", idea, x0, HAZARD["KillPlayerOnTouch"] * width)

    def monsters(self, cls, n=1, idea=None, spacing=4, **props):
        """A group of walking monsters on a stretch between two low steps that turn them back."""
        x0 = self.x
        self.flat(1, self.g + 1)
        self.flat(1, self.g - 1)
        stretch = 4 + spacing * n
        start = self.x
        self.flat(stretch)
        for i in range(n):
            self.L.monster(cls, start + 3 + spacing * i, self.label(cls), **props)
        self.golds(start + 1, stretch // 3, step=3, y=self.g + 2.6)
        self.flat(1, self.g + 1)
        self.flat(1, self.g - 1)
        return self.part(f"{n} {cls}", idea or cls, x0, group(MONSTER[cls], n))

    def birds(self, n=1, idea="birds"):
        """Birds hovering in the way, to jump on; from two, the last one waits high up and gives
        chase once he passes under it (it flies slower than he runs)."""
        x0 = self.x
        self.flat(3 + 5 * n)
        for i in range(n):
            bx = x0 + 3 + 5 * i
            if n >= 2 and i == n - 1:
                self.L.chasing_flyer(bx, 3.5, self.label("Chaser"), bx + 2)
            else:
                self.L.flyer(bx, 1.2, self.label("Bird"), moveSpeed=0.0)
            self.L.gold_row(bx, self.g + 3.6, 2)
        return self.part(f"{n} birds", idea, x0, group(MONSTER["BirdNormal"], n))

    def fish(self, n=1, idea="fish"):
        """Pits with a fish waiting under the rim, to clear; from two, the last fish leaps from
        its pit as he comes."""
        x0 = self.x
        weight = 0.0
        for i in range(n):
            if n >= 2 and i == n - 1 and self.standard:
                # The leaping fish is a hard part of its own: a check point before its run-up.
                self.check_point()
            self.flat(2 if i < n - 1 or n == 1 else 7)
            self.L.pit(self.x, self.x + 2)
            if n >= 2 and i == n - 1:
                self.L.leaping_fish(self.x, self.label("LeapingFish"), self.x - 7)
                weight += MONSTER["MonsterFishAttack"] + PIT[2]
            else:
                self.L.water_fish(self.x, self.label("Fish"))
                weight += MONSTER["MonsterFish"] + PIT[2]
            self.arc(self.x - 1, self.x + 2, self.g, 1.5, 4)
            self.x += 2
        self.flat(3)
        return self.part(f"{n} fish", idea, x0, weight * (1 + 0.25 * (n - 1)))

    def spiders(self, n=1, idea="spiders", spacing=6, lead=9):
        """Spiders dropping on their threads as he comes: let each settle, then jump on it. Each
        drops when he is 9 units from it; the first hangs `lead` units into the block."""
        x0 = self.x
        self.flat(lead + spacing * n)
        for i in range(n):
            sx = x0 + lead + spacing * i
            self.L.spider(sx, self.label("Spider"), sx - 9)
            self.L.gold_row(sx - 1.5, self.g + 3.6, 3)
        return self.part(f"{n} spiders", idea, x0, group(MONSTER["MonsterSpider"], n))

    def fire(self, n=1, idea="fire", spacing=6):
        """Burning balls to jump (and, from two, a fire creature that runs at him), `spacing`
        units apart."""
        x0 = self.x
        self.flat(5 + spacing * n)
        for i in range(n):
            fx = x0 + 4 + spacing * i
            if i % 2:
                self.L.point("FireEvil", fx + 0.5, self.g, name=self.label("FireEvil"),
                             activiteDistance=10.0)
            else:
                self.L.point("FireBall", fx + 0.5, self.g + 0.5, name=self.label("FireBall"))
            self.arc(fx - 1, fx + 1, self.g, 2.0, 3)
        kinds = [("FireEvil" if i % 2 else "FireBall") for i in range(n)]
        return self.part(f"{n} fire", idea, x0, sum(MONSTER[k] for k in kinds) * (1 + 0.25 *
                                                                                    (n - 1)))

    def trees(self, n=1, idea="trees"):
        """Trees gliding to and fro across the way."""
        x0 = self.x
        spacing = 7 if self.standard else 8
        self.flat(6 + spacing * n)
        for i in range(n):
            tx = x0 + 7 + spacing * i
            self.L.point("MonsterTreeMoving", tx + 0.5, self.g, name=self.label("Tree"),
                         localWaypoints="0,0;-5,0", speed=1.5 + 0.3 * i, waitTime=0.8)
            self.L.gold_row(tx - 2.5, self.g + 3.6, 3)
        return self.part(f"{n} trees", idea, x0, group(MONSTER["MonsterTreeMoving"], n))

    def spawner(self, n=3, idea="spawner"):
        """A burrow at the end of a field that sends walkers at him once he comes near."""
        x0 = self.x
        self.flat(14)
        spawner = self.L.point("AutoSpawn", x0 + 12.5, self.g + 0.5, name=self.label("Spawner"),
                               autoSpawn=False, maxItemsSpawned=n, timeMin=1.5, timeMax=2.5)
        self.L.deco(x0 + 12, "bramble")
        self.L.rect("DetectPlayerAndSendMessage", x0 + 1, self.g, 1, 3, targets=f"{spawner.id}",
                    message="Play")
        self.golds(x0 + 3, 3, step=3, y=self.g + 2.6)
        self.flat(1, self.g + 1)
        self.flat(3, self.g - 1)
        return self.part(f"spawner of {n}", idea, x0, MONSTER["AutoSpawn"] * (0.5 + n / 6))

    def platform_crossing(self, width=8, idea="platforms", twice=False):
        """A gap crossed on a platform that shuttles over it (moving platforms must exist);
        `twice`: a second crossing from a small island with a check point, on a platform of
        its own."""
        if "PlatformController" not in registered_templates():
            raise ValueError("the game has no PlatformController template: no moving platforms")
        if self.widest_crossing is not None:
            width = min(width, self.widest_crossing)
        x0 = self.x
        if self.standard:
            self.calm_chasers(x0 - 30)
        self.flat(2)
        for crossing in range(2 if twice else 1):
            if crossing:
                self.check_point()   # on the island: the second crossing is a hard part too
            self.L.pit(self.x, self.x + width)
            self.L.rect("PlatformController", self.x, self.g - 0.5, 2, 0.5,
                        name=self.label("Platform"), localWaypoints=f"0,0;{width - 2},0",
                        speed=2.0, waitTime=0.6)
            self.L.gold_row(self.x + 0.5, self.g + 1.5, width - 1)
            self.x += width
        self.flat(3)
        return self.part("platform crossings" if twice else "platform crossing", idea, x0,
                         (1.0 + 0.1 * width) * (2.5 if twice else 1))

    def calm_chasers(self, since):
        """Birds that would give chase from column `since` on only hover: a platform crossing
        ahead has him wait at its edge, with no time to shake off a bird on his heels."""
        helpers = [o for o in self.L.objects
                   if o["type"] == "BirdDetectPlayerHelper" and o["x"] >= since]
        for o in helpers:
            self.L.objects.remove(o)

    def water(self, x0, x1):
        """Water at the bottom of a pit (drawn only: he sinks through it all the same)."""
        for x in range(x0, x1):
            self.L.deco(x, "water", y=0)
            self.L.deco(x, "water_top", y=1)

    def sinking(self, n=2, gap=2, idea="sinking"):
        """Platforms over water that sink while he stands on them: a hop from each to the next
        before it takes him down."""
        x0 = self.x
        self.flat(2)
        width = 2 * n + gap * (n + 1)
        self.L.pit(self.x, self.x + width)
        self.water(self.x, self.x + width)
        for i in range(n):
            px = self.x + gap + i * (2 + gap)
            self.L.rect("SinkPlatformController", px, self.g - 0.5, 2, 0.5,
                        name=self.label("Sinking"))
            self.L.gold_row(px + 0.5, self.g + 1.2, 2)
        self.arc(self.x - 1, self.x + gap, self.g, 1.2, 3)
        self.x += width
        self.flat(3)
        return self.part(f"{n} sinking", idea, x0,
                         (n + 1) * PIT[gap] + n * ride_weight("SinkPlatformController", {}))

    def vanishing(self, n=2, gap=2, appear=1.5, idea="vanishing"):
        """Planks over a pit that crumble once stepped on (`appear` + 0.5 s later they are
        gone): on and off again, without a stop."""
        x0 = self.x
        self.flat(2)
        width = 2 * n + gap * (n + 1)
        self.L.pit(self.x, self.x + width)
        for i in range(n):
            px = self.x + gap + i * (2 + gap)
            self.L.rect("DisappearPlatformController", px, self.g - 0.5, 2, 0.5,
                        name=self.label("Vanishing"), appearTime=appear)
            self.L.gold_row(px + 0.5, self.g + 1.2, 2)
        self.arc(self.x - 1, self.x + gap, self.g, 1.2, 3)
        self.x += width
        self.flat(3)
        return self.part(f"{n} vanishing", idea, x0, (n + 1) * PIT[gap] + n * ride_weight(
            "DisappearPlatformController", {"appearTime": appear}))

    def lava(self, n=1, idea="lava", between=3):
        """Pits of fire that a fire ball leaps out of and falls back into, in turn: over each
        while its ball is down (`between` units of ground from one pit to the next)."""
        x0 = self.x
        weight = 0.0
        for i in range(n):
            self.flat(3 if i == 0 else between)
            self.L.pit(self.x, self.x + 3)
            self.L.point("MovingFireBall", self.x + 1.5, 0.5, name=self.label("LavaBall"),
                         localWaypoints="0,0;0,6", speed=6.0, waitTime=1.4,
                         startDelay=round(0.7 * i, 2))
            self.arc(self.x - 1, self.x + 3, self.g, 1.8, 5)
            self.x += 3
            weight += MONSTER["MovingFireBall"] + PIT[3]
        self.flat(3)
        return self.part(f"{n} lava", idea, x0, weight * (1 + 0.2 * (n - 1)))

    def water_gaps(self, n=1, idea="fish"):
        """Water-side gaps with a fish waiting under each rim; from two, the last fish leaps from
        its gap as he comes, a hard part of its own with a check point before its run-up."""
        x0 = self.x
        weight = 0.0
        for i in range(n):
            leaper = n >= 2 and i == n - 1
            if leaper:
                self.check_point()
            self.flat(7 if leaper else 2)
            self.L.pit(self.x, self.x + 2)
            self.water(self.x, self.x + 2)
            if leaper:
                self.L.leaping_fish(self.x, self.label("LeapingFish"), self.x - 7)
                weight += MONSTER["MonsterFishAttack"] + PIT[2]
            else:
                self.L.water_fish(self.x, self.label("Fish"))
                weight += MONSTER["MonsterFish"] + PIT[2]
            self.arc(self.x - 1, self.x + 2, self.g, 1.5, 4)
            self.x += 2
        self.flat(3)
        return self.part(f"{n} fish", idea, x0, weight * (1 + 0.25 * (n - 1)))

    def glade(self, n=1, idea="trees", spacing=7):
        """Trees gliding to and fro across the way, close enough to be one stretch."""
        x0 = self.x
        self.flat(6 + spacing * n)
        for i in range(n):
            tx = x0 + 7 + spacing * i
            self.L.point("MonsterTreeMoving", tx + 0.5, self.g, name=self.label("Tree"),
                         localWaypoints="0,0;-5,0", speed=1.6 + 0.3 * i, waitTime=0.7)
            self.L.gold_row(tx - 2.5, self.g + 3.6, 3)
        return self.part(f"{n} trees", idea, x0, group(MONSTER["MonsterTreeMoving"], n))

    def stones(self, n=2, idea="stones"):
        """A burrow at the end of a field that rolls stones at him once he comes near: over
        each, on to the burrow."""
        x0 = self.x
        self.flat(12)
        burrow = self.L.point("AutoSpawn", x0 + 10.5, self.g + 0.5, name=self.label("Roller"),
                              autoSpawn=False, maxItemsSpawned=n, timeMin=1.2, timeMax=2.0,
                              spawnObjects="ChasingStone")
        self.L.deco(x0 + 10, "rock")
        self.L.rect("DetectPlayerAndSendMessage", x0 + 1, self.g, 1, 3, targets=f"{burrow.id}",
                    message="Play")
        self.golds(x0 + 3, 3, step=2.5, y=self.g + 2.6)
        self.flat(1, self.g + 1)
        self.flat(3, self.g - 1)
        return self.part(f"{n} stones", idea, x0, MONSTER["ChasingStone"] * n * (1 + 0.2 * (n - 1)))

    # The end ------------------------------------------------------------------------------------
    def finish(self, timer=None):
        """The flag, the castle, and the map cut to its length; the timer fits the length."""
        self.flat(3)
        flag_x = self.x
        self.flat(9)
        self.L.finish(flag_x, flag_x + 6)
        self.L.deco(flag_x + 9, "bush")
        self.flat(2)
        return self._close(timer or fitting_timer(flag_x))

    def _close(self, timer):
        """The map cut just after the last column laid, which becomes the closing wall."""
        width = self.x + 1
        L = self.L
        L.width = width
        L.top = L.top[:width]
        L.top[width - 1] = HEIGHT
        L.decor = {k: v for k, v in L.decor.items() if k[0] < width}
        for o in L.objects:
            if o["type"] == "MapBounds":
                o["w"] = width
        L.properties["totalTimer"] = timer
        return L

    def boss_arena(self, boss, width=None, bullets=6, timer=None, planks=None, **boss_props):
        """The end of a boss level, in place of the flag and the castle: a check point, a few
        bullets to pick up, the gate, then the arena with the boss, closed by the map's wall.

          boss        "MonkeyBoss", "SkyBoss" or "StoneBoss" (BOSS_ARENAS has its defaults)
          width       the arena's length in units (by default the boss's own)
          bullets     bullet pick-ups on the way in
          timer       the level's timer (by default the approach's fitting timer + 120 s)
          planks      one-way planks over the arena, (x from the fight's start zone, height,
                      length) each (by default the boss's own, BOSS_ARENAS[boss]["planks"])
          boss_props  the boss's fields for this level (health=10, speedAttack=6.0, ...),
                      over the defaults of BOSS_ARENAS[boss]["props"]

        Stepping past the gate raises it behind the player (CloseGateBoss, 12 units) and calls
        the boss's Play() (DetectPlayerAndSendMessage); the stone boss then also brings the
        level's left border to 13 units left of itself, which is the gate. Marks the level a boss
        level (boss music, background and heads-up display). Returns the finished Level."""
        if boss not in BOSS_ARENAS:
            raise ValueError(f"no arena for \"{boss}\": one of {', '.join(sorted(BOSS_ARENAS))}")
        arena = BOSS_ARENAS[boss]
        width = width or arena["width"]
        L = self.L
        approach = self.x
        self.check_point()
        self.flat(2 + bullets)
        for i in range(bullets):
            L.pick_up("PlayerBullet", self.x - bullets - 1 + i)
        self.flat(2)
        gate_x = self.x                              # the column the gate shuts
        self.flat(width + 1)
        gate = L.point("BossGate", gate_x + 0.5, self.g - 12, name="BossGate")
        zone_x = gate_x + 2
        reach = HEIGHT - self.g
        L.rect("CloseGateBoss", zone_x, self.g, 1, reach, name="CloseGate", bossGate=gate)
        place = arena["place"]
        bx, by = zone_x + place[0], self.g + place[1]
        props = dict(arena["props"], **boss_props)
        ref = L.point(boss, bx + 0.5, by, name=boss, **props)
        L.rect("DetectPlayerAndSendMessage", zone_x, self.g, 1, reach, name="StartTheFight",
               targets=f"{ref.id}", message="Play", detectPlayerSound="BossAlert")
        for px, py, n in arena.get("planks", ()) if planks is None else planks:
            L.plank(zone_x + px, self.g + py, n)
        L.properties["isBossLevel"] = True
        self.part(f"{boss} arena", "boss", gate_x, 3.0)
        L = self._close(timer or fitting_timer(approach) + 120)
        # The closing wall's face is smooth and reaches far above the map: nobody climbs out.
        L.solid(L.width - 1.05, 0, 1.05, 2 * HEIGHT)
        return L


# The bosses' arenas: their length, where the boss stands (from the fight's start zone, which is
# two units past the gate; height above the ground), one-way planks (from the zone: x, height,
# length) and the boss's fields in a first fight.
BOSS_ARENAS = {
    # Walks at him and swings; stomps from the planks above it are the way to beat it.
    "MonkeyBoss": {"width": 22, "place": (13, 0), "planks": ((4, 4, 3), (12, 4, 3)),
                   "props": {"health": 10.0}},
    # Stands at the far end and throws stones; the gate is 13 units to its left.
    "StoneBoss": {"width": 15, "place": (11, 0), "props": {}},
    # Patrols the air between its points (offsets from where it starts) and dives at him.
    "SkyBoss": {"width": 22, "place": (11, 6),
                "props": {"health": 10.0, "speedAttack": 5.0, "damageToPlayer": 1,
                          "localPointBackUps": "-7,0;0,1;7,0"}},
}


def boss_level(name, boss, builder=None, approach=("pits", "walkers"), intensity=0.3,
               **boss_props):
    """A whole boss level in one call: a short approach telling the given ideas gently (at
    `intensity`, 0 to 1), then the boss's arena (Builder.boss_arena, which takes the boss's
    fields as boss_props). `builder` is a fresh Builder of the world the level belongs to (by
    default a world 1 meadow named `name`).

      level = toolkit.boss_level("2_10", "SkyBoss", builder=World2Builder("2_10"), health=12.0)
    """
    b = builder or Builder(name)
    b.flat(2)
    b.check_point()
    b.run(3, golds=False)
    for idea in approach:
        IDEAS[idea](b, intensity)
        b.run(2)
    return b.boss_arena(boss, **boss_props)


def group(weight, n):
    """Monsters come harder together: each one after the first adds more."""
    return weight * n * (1 + 0.25 * (n - 1))


def fitting_timer(length):
    """About twice a careful player's time (he covers some 1.3 units a second), in 10 s steps,
    between 150 and 250 s."""
    careful = length / 1.3
    return int(min(250, max(150, round(2 * careful / 10) * 10)))


# Ideas: the block that tells each, at an intensity from 0 (gentle) to 1 (hard) ----------------

def _by(values, s, beyond=()):
    """The value for intensity s: from `values` up to 1; above 1 (a later world's levels, up to
    1.5) from `beyond`, the harder values past world 1's."""
    if s > 1 and beyond:
        return beyond[min(len(beyond) - 1, int((s - 1) * 2 * len(beyond)))]
    return values[min(len(values) - 1, int(s * len(values)))]


IDEAS = {
    "pits": lambda b, s: b.pit(_by((2, 3, 4, 5, 6), s)),
    "heights": lambda b, s: b.stairs(_by(((1, 1), (1, 1, 2), (1, 2, 2), (2, 3)), s,
                                         ((2, 3, 3),))),
    "planks": lambda b, s: b.planks(_by((2, 3, 4), s, (5,))),
    "springs": lambda b, s: b.spring_jump(_by((3, 4, 5, 6), s)),
    "flames": lambda b, s: b.flames(_by((1, 2, 3), s, (4,))),
    "thorns": lambda b, s: b.thorns(_by((2, 3, 4), s, (5,))),
    "walkers": lambda b, s: b.monsters("MonsterNormal", _by((1, 2, 3), s, (4,)), "walkers"),
    "snails": lambda b, s: b.monsters("MonsterSnail", _by((1, 2, 3), s, (4,)), "snails"),
    "hedgehogs": lambda b, s: b.monsters("MonsterHedgepig", _by((1, 1, 2), s, (3,)),
                                         "hedgehogs", spacing=7),
    "birds": lambda b, s: b.birds(_by((1, 2, 3), s, (4,))),
    "fish": lambda b, s: b.fish(_by((1, 2, 3), s, (4,))),
    "spiders": lambda b, s: b.spiders(_by((1, 2, 3), s, (4,))),
    "fire": lambda b, s: b.fire(_by((1, 2, 3), s, (4,))),
    "trees": lambda b, s: b.trees(_by((1, 2), s, (3,))),
    "spawner": lambda b, s: b.spawner(_by((2, 3, 4), s, (5,))),
    "platforms": lambda b, s: (b.platform_crossing(9, twice=True) if s > 1.2 else
                               b.platform_crossing(_by((5, 7, 9), s, (11,)))),
    "sinking": lambda b, s: b.sinking(*_by(((1, 2), (2, 2), (2, 3), (3, 2), (3, 3)), s)),
    "vanishing": lambda b, s: b.vanishing(*_by(((1, 2, 2.0), (2, 2, 1.5), (2, 3, 1.2),
                                                (3, 2, 1.0), (3, 3, 0.8)), s)),
    "lava": lambda b, s: b.lava(_by((1, 2, 3), s)),
    "stones": lambda b, s: b.stones(_by((1, 2, 3), s)),
}
# The templates each idea needs.
NEEDS = {"platforms": {"PlatformController"}, "walkers": {"MonsterNormal"},
         "snails": {"MonsterSnail"}, "hedgehogs": {"MonsterHedgepig"}, "birds": {"BirdNormal"},
         "fish": {"MonsterFish"}, "spiders": {"MonsterSpider", "DetectMonsterFalling"},
         "fire": {"FireBall", "FireEvil"}, "trees": {"MonsterTreeMoving"},
         "spawner": {"AutoSpawn", "DetectPlayerAndSendMessage"}, "springs": {"Spring"},
         "flames": {"FlameFire"}, "thorns": {"KillPlayerOnTouch"}}
NEEDS.update({"sinking": {"SinkPlatformController"}, "vanishing": {"DisappearPlatformController"},
              "lava": {"MovingFireBall"}, "stones": {"AutoSpawn", "ChasingStone",
                                                     "DetectPlayerAndSendMessage"}})


class LevelPlan:
    """One level of a world's plan: its idea, how hard (difficulty, about 1 to 8), the earlier
    ideas it may twist with, and whether it is a breather level (a dip in the curve).

    The world comes from the name ("2_7" is world 2) unless given; the level is written to
    assets/Levels/<folder>/ (World<W> by default) and drawn with the tileset of `tileset_world`
    (by default its own world's). `extra` uses of the idea more than world 1's levels have make
    a later world's level denser: one more in the development, and a twist with two earlier
    ideas instead of one. A `tier` above 0 lets the intensity go past world 1's hardest (to
    1 + tier / 2): more monsters at once, wider crossings. `widest_crossing` caps the gaps of
    its platform crossings (a world's first level is gentle, whatever its tier)."""

    def __init__(self, name, idea, difficulty, earlier=(), breather=False, secret="gold",
                 world=None, folder=None, tileset_world=None, extra=0, tier=0,
                 widest_crossing=None):
        self.name, self.idea, self.difficulty = name, idea, difficulty
        self.earlier = list(earlier)
        self.breather = breather
        self.secret = secret
        m = re.fullmatch(r"(\d+)_\d+", name)
        self.world = world or (int(m.group(1)) if m else 1)
        self.folder = folder or f"World{self.world}"
        self.tileset_world = tileset_world
        self.extra = extra
        self.tier = tier
        self.widest_crossing = widest_crossing


def compose(plan, templates=None, intensity=None):
    """Tells the plan's idea in four beats at an intensity (0 to 1; by default from the plan's
    difficulty). Returns (level, parts, beats)."""
    templates = registered_templates() if templates is None else templates
    for idea in [plan.idea] + plan.earlier:
        missing = NEEDS.get(idea, set()) - templates
        if missing:
            raise ValueError(f"{plan.name}: the idea \"{idea}\" needs {', '.join(sorted(missing))}"
                             ", which the game does not register")
    b = Builder(plan.name, world=plan.world, tileset_world=plan.tileset_world)
    b.standard = True
    b.widest_crossing = plan.widest_crossing
    b.L.folder = plan.folder
    s = max(0.0, min(1.0, plan.difficulty / 8.0 if intensity is None else intensity))
    s *= 1 + 0.5 * plan.tier
    idea = IDEAS[plan.idea]
    twist_with = IDEAS[plan.earlier[-1] if plan.earlier else "pits"]
    beats = []

    def hard(fn, level):
        # Tried first on a scratch meadow: a part that will be hard gets a check point before it.
        scratch = Builder("scratch")
        scratch.x, scratch.g = 3, b.g
        scratch.widest_crossing = b.widest_crossing
        return fn(scratch, level).difficulty >= HARD * 0.75

    def use(fn, level, guard=None, rest=True):
        guarded = hard(fn, level) if guard is None else guard
        b.keep_pace(b.first_challenge(lambda sb: fn(sb, level)) + (2 if guarded else 0))
        if guarded:
            b.check_point()
        p = fn(b, level)
        if not rest:
            return p
        if p.difficulty >= HARD * 0.75:
            b.breather(4, health=len(beats) == 3)
        else:
            b.run(2)
        return p

    def paced(fn):
        b.keep_pace(b.first_challenge(fn))
        return fn(b)

    def beat(name, *steps):
        start = len(b.parts)
        for step in steps:
            step()
        beats.append((name, b.parts[start:]))

    b.flat(2)
    b.check_point()
    b.L.deco(4, "sign")
    b.run(2, golds=False)
    # 1. Introduce: gently, on flat ground, beside a block group with its secret.
    beat("introduce", lambda: b.block_row(plan.secret, 3), lambda: use(idea, s * 0.3))
    # 2. Develop: the same idea harder; stairs to a gap put the ground at other heights.
    more = [lambda: use(idea, s * 0.8)] * min(plan.extra, 2)
    beat("develop", lambda: use(idea, s * 0.7), lambda: paced(lambda sb: sb.stairs((1, 2),
                                                                                  tread=2)),
         *more, lambda: use(idea, s * 0.85))
    # A breather with two routes: safe below, richer above.
    beat("breather", lambda: paced(lambda sb: sb.routes()), lambda: b.run(2))
    # 3. Twist: the idea together with an earlier one (two, in a denser level), a check point
    # before the pair.
    twists = [lambda: use(twist_with, s * 0.6)]
    if plan.extra and len(plan.earlier) >= 2:
        twists.insert(0, lambda: use(IDEAS[plan.earlier[-2]], s * 0.6))
    beat("twist", lambda: use(idea, s * 0.9, guard=True, rest=False), lambda: b.run(2), *twists)
    # 4. Conclude: a last confident use, then the flag and castle.
    beat("conclude", lambda: use(idea, s, guard=True), lambda: b.step(1))
    level = b.finish()
    return level, b.parts, beats


def challenge_timer(length):
    """A daily challenge's tight timer: a little more than a careful player's time, in 10 s
    steps, at least a minute."""
    return int(max(60, round(1.15 * length / 1.3 / 10) * 10))


def compose_challenge(plan, templates=None, intensity=0.5):
    """A daily challenge stage: short and dense, the plan's idea pushed hard (at `intensity`, 0
    to 1) with few breathers and a tight timer. Introduced once, developed twice, twisted with
    the last earlier idea and concluded; a check point before each hard part, a short run after
    it. Returns (level, parts, beats)."""
    templates = registered_templates() if templates is None else templates
    for idea_name in [plan.idea] + plan.earlier:
        missing = NEEDS.get(idea_name, set()) - templates
        if missing:
            raise ValueError(f"{plan.name}: the idea \"{idea_name}\" needs "
                             f"{', '.join(sorted(missing))}, which the game does not register")
    b = Builder(plan.name, world=plan.world, tileset_world=plan.tileset_world)
    b.standard = True
    b.L.folder = plan.folder
    s = max(0.0, min(1.0, intensity))
    idea = IDEAS[plan.idea]
    twist_with = IDEAS[plan.earlier[-1] if plan.earlier else "pits"]
    beats = []

    def use(fn, level, guard=None):
        scratch = Builder("scratch")
        scratch.x, scratch.g = 3, b.g
        hard = fn(scratch, level).difficulty >= HARD * 0.75
        if hard if guard is None else guard:
            b.check_point()
        p = fn(b, level)
        b.run(2)
        return p

    def beat(name, *steps):
        start = len(b.parts)
        for step in steps:
            step()
        beats.append((name, b.parts[start:]))

    b.flat(2)
    b.check_point()
    b.L.deco(4, "sign")
    b.run(2, golds=False)
    # The harder stages skip the gentle start: a player who comes to them knows the idea.
    beat("introduce", lambda: use(idea, s * 0.6 if s < 0.7 else s * 0.85))
    beat("develop", lambda: b.block_row(plan.secret, 3), lambda: use(idea, s))
    beat("twist", lambda: use(idea, s, guard=True), lambda: use(twist_with, s * 0.8))
    beat("conclude", lambda: use(idea, s, guard=True), lambda: b.step(1))
    level = b.finish()
    flag = next(o["x"] for o in level.objects if o["type"] == "GameFinishFlag")
    level.properties["totalTimer"] = challenge_timer(flag - b.check_points[0])
    return level, b.parts, beats


SLACK = 0.3   # a level may come this much below the one before it and still count as rising


def compose_world(plans, measure, templates=None, longest=185, steps=20, acceptable=None):
    """Composes a world's levels along its curve. Each level is composed at several intensities
    and measured (measure(level) -> difficulty); the choice, made for the whole world at once,
    comes as close to the plan's difficulties as it can while each level is at least as hard as
    the last level before it that is not a breather (within SLACK), and each breather level is
    easier than the levels on both sides of it. A level longer than `longest` (to its flag) is
    not a choice, nor one that `acceptable(level)` turns down (one that misses the standard of a
    normal level, say). Returns [(plan, level, parts, beats, difficulty)]."""
    options = []
    for plan in plans:
        found = []
        for step in range(steps + 1):
            level, parts, beats = compose(plan, templates, intensity=step / steps)
            if level.width - 18 <= longest and (acceptable is None or acceptable(level)):
                found.append((measure(level), level, parts, beats))
        if not found:
            raise ValueError(f"{plan.name}: every composition of \"{plan.idea}\" is longer than "
                             f"{longest} units or misses the standard")
        options.append(found)
    if plans and plans[0].breather:
        raise ValueError(f"{plans[0].name}: a world does not start with a breather")
    for a, b in zip(plans, plans[1:]):
        if a.breather and b.breather:
            raise ValueError(f"{a.name}, {b.name}: two breathers in a row")
    # Best cost of the levels so far, ending with each option of the last level that is not a
    # breather (a breather's choice only needs that level's difficulty).
    INF = float("inf")

    def breather_cost(i, above):
        fits = [abs(o[0] - plans[i].difficulty) for o in options[i] if o[0] < above]
        return min(fits) if fits else INF

    hard = [i for i, p in enumerate(plans) if not p.breather]
    cost = {hard[0]: [abs(o[0] - plans[hard[0]].difficulty) for o in options[hard[0]]]}
    back = {}
    for prev, cur in zip(hard, hard[1:]):
        row, choice = [], []
        for o in options[cur]:
            best, arg = INF, None
            for j, p in enumerate(options[prev]):
                if p[0] - SLACK > o[0] or cost[prev][j] == INF:
                    continue
                between = sum(breather_cost(i, min(p[0], o[0])) for i in range(prev + 1, cur))
                c = cost[prev][j] + between
                if c < best:
                    best, arg = c, j
            row.append(best + abs(o[0] - plans[cur].difficulty))
            choice.append(arg)
        cost[cur], back[cur] = row, choice
    last = hard[-1]
    j = min(range(len(cost[last])), key=lambda k: cost[last][k])
    if cost[last][j] == INF:
        raise ValueError("no choice of intensities makes the world's difficulty rise")
    picked = {last: j}
    for prev, cur in reversed(list(zip(hard, hard[1:]))):
        picked[prev] = back[cur][picked[cur]]
    # Breathers after: the closest to their target, below the level before.
    for i, plan in enumerate(plans):
        if plan.breather:
            above = min(options[i - 1][picked[i - 1]][0], options[i + 1][picked[i + 1]][0]
                        if i + 1 < len(plans) else INF)
            fits = [k for k, o in enumerate(options[i]) if o[0] < above]
            picked[i] = min(fits, key=lambda k: abs(options[i][k][0] - plan.difficulty))
    out = []
    for i, plan in enumerate(plans):
        d, level, parts, beats = options[i][picked[i]]
        out.append((plan, level, parts, beats, d))
    return out


# The later worlds ------------------------------------------------------------------------------

PACE_LATER = 22   # most units from one challenge to the next in a later world's level


def world_of(name):
    """The world of a level named "W_L"."""
    return int(name.split("_")[0])


def challenges_laid(L, upto):
    """Where the challenges laid on L before column `upto` start: pits, tall steps, monsters,
    hazards and springs."""
    xs = []
    for c in range(1, min(upto, L.width)):
        if L.top[c] == 0 and L.top[c - 1] != 0:
            xs.append(c)
        elif L.top[c] and L.top[c - 1] and L.top[c] - L.top[c - 1] in STEP_UP:
            xs.append(c)
    kinds = set(MONSTER) | set(HAZARD) | {"Spring"}
    xs += [o["x"] for o in L.objects if o["type"] in kinds and o["x"] < upto]
    return sorted(xs)


# The later worlds' ideas: world 1's, with water under the fish's gaps (and a check point before
# the leaping fish) and the trees of a glade close together.
LATER_IDEAS = dict(IDEAS)
LATER_IDEAS.update({
    "fish": lambda b, s: b.water_gaps(_by((1, 2, 3), s)),
    "trees": lambda b, s: b.glade(_by((1, 2, 3), s)),
})


def challenges_of(L, upto):
    """(x, what, difficulty) of the challenges laid on L before column `upto`, as the measures
    find them in a level file."""
    import level_file
    import measures
    import tempfile
    with tempfile.NamedTemporaryFile("w", suffix=".tmj", delete=False) as fh:
        fh.write(L.dumps())
    try:
        return measures.challenges(level_file.LevelFile(fh.name), upto)
    finally:
        os.unlink(fh.name)


def compose_dense(plan, templates=None, intensity=None):
    """A level of a later world: the plan's idea in four beats as compose() tells it, denser
    and with more of the earlier ideas: the development brings in one earlier idea, the twist
    two, and the ground climbs stairs of three. A short pit keeps the pace wherever the player
    would otherwise go more than PACE_LATER units with nothing to clear. Returns (level, parts,
    beats)."""
    templates = registered_templates() if templates is None else templates
    for idea_name in [plan.idea] + plan.earlier:
        missing = NEEDS.get(idea_name, set()) - templates
        if missing:
            raise ValueError(f"{plan.name}: the idea \"{idea_name}\" needs "
                             f"{', '.join(sorted(missing))}, which the game does not register")
    world = world_of(plan.name)
    b = Builder(plan.name, world=world)
    s = max(0.0, min(1.0, plan.difficulty / 8.0 if intensity is None else intensity))
    s *= 1 + 0.5 * getattr(plan, "tier", 0)
    # A world may tell some ideas its own way (its plan's `ideas`: name -> block).
    ideas = dict(LATER_IDEAS, **getattr(plan, "ideas", {}))
    idea = ideas[plan.idea]
    others = [ideas[e] for e in (plan.earlier[-2:] or ["pits"])]
    beats = []

    def scratch_of(fn, level):
        sb = Builder("scratch", world=world)
        sb.x, sb.g = 3, b.g
        part = fn(sb, level)
        xs = [x for x in challenges_laid(sb.L, sb.x) if x >= 3]
        return part, (xs[0] if xs else sb.x) - 3

    def keep_pace(ahead):
        # From where the last stretch of challenges (challenges close together) started.
        xs = challenges_laid(b.L, b.x)
        last = xs[-1] if xs else b.x
        for a, c in zip(reversed(xs[:-1]), reversed(xs)):
            if c - a > 5.0:
                break
            last = a
        if b.x + ahead - last > PACE_LATER:
            x0 = b.x
            b.flat(1)
            b.L.pit(b.x, b.x + 2)
            b.arc(b.x - 1, b.x + 2, b.g, 1.2, 4)
            b.x += 2
            b.flat(2)
            b.part("pit of 2", "pace", x0, PIT[2])

    def use(fn, level, guard=None, rest=True):
        part, ahead = scratch_of(fn, level)
        peak = measured_peak(fn, level)
        guarded = max(part.difficulty, peak) >= HARD * 0.75 if guard is None else guard
        keep_pace(ahead + (2 if guarded else 0))
        if guarded:
            b.check_point()
        p = fn(b, level)
        # A later world gives less rest: a short breather after a hard part only.
        if rest:
            if max(p.difficulty, peak) >= HARD:
                b.breather(3, health=len(beats) == 3)
            else:
                b.run(1)
        return p

    def measured_peak(fn, level):
        # How hard the block's hardest stretch is as the measures will rate it (a pit crossed on
        # platforms is rated by its width).
        import measures
        sb = Builder("scratch", world=world)
        sb.x, sb.g = 3, b.g
        fn(sb, level)
        found = [c for c in challenges_of(sb.L, sb.x) if c[0] >= 3]
        return max((d for _, _, _, d in measures.stretches(found)), default=0.0)

    def plain(fn):
        _, ahead = scratch_of(lambda sb, _: fn(sb), 0)
        keep_pace(ahead)
        return fn(b)

    def beat(name, *steps):
        start = len(b.parts)
        for step in steps:
            step()
        beats.append((name, b.parts[start:]))

    b.flat(2)
    b.check_point()
    b.L.deco(4, "sign")
    b.run(2, golds=False)
    extra = getattr(plan, "extra", 0)
    beat("introduce", lambda: b.block_row(plan.secret, 4), lambda: use(idea, s * 0.35))
    develop = [lambda: use(idea, s * 0.7),
               lambda: plain(lambda sb: sb.stairs((1, 2, 2) if s > 0.5 else (1, 2), tread=2)),
               lambda: use(others[0], s * 0.6)]
    if extra >= 1:
        develop.append(lambda: use(idea, s * 0.8))
    beat("develop", *develop)
    beat("breather", lambda: plain(lambda sb: sb.routes()), lambda: b.run(2))
    twist = [lambda: use(idea, s * 0.9, guard=True, rest=False), lambda: b.run(2),
             lambda: use(others[-1], s * 0.7)]
    if extra >= 2 and len(others) >= 2:
        twist.append(lambda: use(others[0], s * 0.8))
    beat("twist", *twist)
    beat("conclude", lambda: use(idea, s, guard=True), lambda: b.step(1))
    level = b.finish()
    return level, b.parts, beats


def compose_along(plans, measure, acceptable=lambda level: True, longest=160, steps=20,
                  composer=compose_dense):
    """A later world's levels along its curve: each level is composed at `steps` + 1 intensities
    (those that are acceptable and no longer than `longest` units to the flag are the choices),
    and the choice, made for the whole world at once, comes as close to the plan's difficulties
    as it can while each level is at least as hard as the last level before it that is not a
    breather (within SLACK; a level that cannot be costs RISE_PENALTY a unit it falls short),
    and each breather is easier than the level before it. Returns
    [(plan, level, parts, beats, difficulty)]."""
    options = []
    for plan in plans:
        found = []
        # A denser level that cannot be short enough is told less densely.
        extra = getattr(plan, "extra", 0)
        while not found and extra >= 0:
            plan.extra = extra
            for step in range(steps + 1):
                level, parts, beats = composer(plan, intensity=step / steps)
                if level.width - 18 <= longest and acceptable(level):
                    level.intensity, level.extra = step / steps, extra
                    found.append((measure(level), level, parts, beats))
            extra -= 1
        if not found:
            raise ValueError(f"{plan.name}: no composition of \"{plan.idea}\" is short enough "
                             "and meets the standard")
        options.append(found)
    hard = [i for i, p in enumerate(plans) if not p.breather]
    cost = {hard[0]: [abs(o[0] - plans[hard[0]].difficulty) for o in options[hard[0]]]}
    back = {}
    for prev, cur in zip(hard, hard[1:]):
        row, choice = [], []
        for o in options[cur]:
            best, arg = float("inf"), None
            for j, p in enumerate(options[prev]):
                c = cost[prev][j] + RISE_PENALTY * max(0.0, p[0] - SLACK - o[0])
                if c < best:
                    best, arg = c, j
            row.append(best + abs(o[0] - plans[cur].difficulty))
            choice.append(arg)
        cost[cur], back[cur] = row, choice
    last = hard[-1]
    picked = {last: min(range(len(cost[last])), key=lambda k: cost[last][k])}
    for prev, cur in reversed(list(zip(hard, hard[1:]))):
        picked[prev] = back[cur][picked[cur]]
    for i, plan in enumerate(plans):
        if plan.breather:
            above = options[i - 1][picked[i - 1]][0] if i else float("inf")
            fits = [k for k, o in enumerate(options[i]) if o[0] < above] or \
                range(len(options[i]))
            picked[i] = min(fits, key=lambda k: abs(options[i][k][0] - plan.difficulty))
    out = []
    for i, plan in enumerate(plans):
        d, level, parts, beats = options[i][picked[i]]
        out.append((plan, level, parts, beats, d))
    return out


RISE_PENALTY = 5.0
