"""The levels of world 1 (Bramble Meadow), written with tiled_map.Level.

Conventions: maps are 14 tiles high; the meadow's ground is 3 tiles deep (its top at y = 3); the
first column and the last are tall walls that close the level. Check points stand one unit above
the ground (the player's object is one unit above his feet). Blocks hang with their bottom 3
units above the ground they are hit from.
"""

from tiled_map import Level, tileset_of

HEIGHT = 14
G = 3  # the meadow's ground
SPIDER_HANG = 5.1  # a spider's centre above the ground while it hangs; it rests 4.2 lower


class Meadow(Level):
    """A level on the meadow's grid. `world` is the world whose background and music it has;
    `tileset_world` the world whose tileset it is drawn with (by default its own)."""

    def __init__(self, name, width, timer, world=1, tileset_world=None):
        super().__init__(name, width, HEIGHT)
        self.top[0] = HEIGHT
        self.top[width - 1] = HEIGHT
        self.world = world
        self.folder = f"World{world}"     # where under assets/Levels/ it is written
        self.tileset = tileset_of(tileset_world or world)
        self.properties = {"totalTimer": timer, "alarmTimeLess": 30, "worldScene": world,
                           "canRevive": True, "startPlayerHealth": 2}
        self.rect("MapBounds", 0, 0, width, HEIGHT, name="MapBounds")
        self.rect("LeftBorder", -1, 0, 1, HEIGHT, name="LeftBorder")
        self.point("LevelManager", 1.5, HEIGHT - 1, name="LevelManager")
        self.check_points = 0

    # Placing things on the ground of column x ---------------------------------------------------
    def check_point(self, x):
        self.check_points += 1
        return self.point("CheckPoint", x + 0.5, self.top[x] + 1,
                          name=f"CheckPoint{self.check_points}")

    def block(self, x, bottom, **props):
        return self.point("Block", x + 0.5, bottom + 0.5, **props)

    def spring(self, x):
        return self.point("Spring", x + 0.5, self.top[x])

    def flame(self, x, **props):
        return self.point("FlameFire", x + 0.5, self.top[x], **props)

    def spikes(self, x, width):
        for i in range(width):
            self.deco(x + i, "spikes")
        return self.rect("KillPlayerOnTouch", x + 0.1, self.top[x], width - 0.2, 0.5,
                         name=f"Thorns{x}")

    def guide(self, x, kind, height=3):
        return self.rect("GameUserGuide", x, self.top[x], 1, height, guideType=kind)

    def pick_up(self, cls, x, height=0.8, **props):
        return self.point(cls, x + 0.5, self.top[x] + height, **props)

    def ad_gift(self, x, **props):
        return self.point("GameAdGift", x + 0.5, self.top[x], **props)

    def monster(self, cls, x, name, **props):
        """A walking monster with its feet on the ground of column x. Monsters are named so that
        the level solver names what stopped a run by them."""
        return self.point(cls, x + 0.5, self.top[x], name=name, **props)

    def flyer(self, x, height, name, **props):
        """A bird hovering with its feet `height` above the ground of column x."""
        return self.point("BirdNormal", x + 0.5, self.top[x] + height, name=name, **props)

    def chasing_flyer(self, x, height, name, zone_x):
        """A bird hovering over column x that gives chase once the player reaches its zone at
        column zone_x (it flies slower than he runs)."""
        bird = self.flyer(x, height, name, moveSpeed=0.0)
        self.rect("BirdDetectPlayerHelper", zone_x, self.top[zone_x], 1,
                  HEIGHT - self.top[zone_x], bird=bird)
        return bird

    def spider(self, x, name, zone_x):
        """A spider hanging over column x that its zone at column zone_x drops; it comes to rest
        with its body just off the ground (the template's thread and drop)."""
        spider = self.point("MonsterSpider", x + 0.5, self.top[x] + SPIDER_HANG, name=name)
        # From the ground to the sky: a bounce off a walker must not carry him over it.
        self.rect("DetectMonsterFalling", zone_x, self.top[zone_x], 1, HEIGHT - self.top[zone_x],
                  monsterSpider=spider)
        return spider

    def water_fish(self, x, name):
        """A fish waiting just under the rim of the pit at column x."""
        return self.point("MonsterFish", x + 0.5, G - 0.4, name=name)

    def leaping_fish(self, x, name, zone_x, force=600.0):
        """A fish at the bottom of the pit at column x that leaps straight up once the player
        reaches its zone at column zone_x."""
        fish = self.point("MonsterFishAttack", x + 0.5, 1, name=name, attackdirection="0,1",
                          attackForce=force)
        self.rect("MonsterDetectPlayer", zone_x, self.top[zone_x], 1, 3, monster=fish)
        return fish

    def finish(self, flag_x, castle_x):
        flag = self.point("GameFinishFlag", flag_x + 0.5, self.top[flag_x], name="GameFinishFlag")
        self.point("GameFinishCastle", castle_x + 0.5, self.top[castle_x],
                   name="GameFinishCastle", gameFinishFlag=flag)
        return flag


GOLD = "Prefabs/Items/SpawnGold"
BULLET = "Prefabs/Items/SpawnPlayerBullet"
HEALTH = "Prefabs/Items/SpawnHealth"
SHIELD = "Prefabs/Items/SpawnShield"
RUN_SHOES = "Prefabs/Items/SpawnRunShoes"
MAGNET = "Prefabs/Items/SpawnMagnetic"


def level_1_1():
    """Run and jump: a step, a row of blocks, two small pits, a spring to a plank of golds, one
    flame, a plateau, a strip of thorns, then the flag and the castle."""
    L = Meadow("1_1", 86, 150)
    L.ground(1, 22, G)
    L.check_point(3)
    L.deco(5, "sign")
    L.deco(7, "bush")
    L.deco(12, "flowers")
    L.guide(9, "Jump")
    L.ground(11, 14, G + 1)                      # the first step
    L.gold_arc(10, 14, G + 2.5, 1.5, 5)
    L.block(16, G + 3)
    L.block(17, G + 3, blockTyle="Undestroyable", maxHit=3, treasure=GOLD)
    L.block(18, G + 3)
    L.gold_row(16.5, G + 4.5, 3)
    L.pit(22, 24)
    L.gold_arc(21, 25, G + 1.5, 2, 5)
    L.ground(24, 40, G)
    L.check_point(26)
    L.deco(27, "grass_tuft")
    L.spring(30)                                  # up to a plank of golds
    L.plank(29, 8, 5)
    L.gold_row(30.5, G + 2, 1)
    L.gold_row(30.5, G + 3.5, 1)
    L.gold_row(29.5, 8.5, 5)
    L.guide(33, "Trap")
    L.flame(36)
    L.deco(38, "rock")
    L.pit(40, 43)
    L.gold_arc(39, 44, G + 1.5, 2.5, 6)
    L.ground(43, 64, G)
    L.pick_up("PlayerBullet", 45)
    L.pick_up("PlayerBullet", 46)
    L.ground(48, 52, G + 2)                      # a plateau
    L.pick_up("Health", 50)
    L.gold_row(48.5, G + 3, 4)
    L.pick_up("Booster", 54, boosterType="Shield")
    L.block(56, G + 3, treasure=BULLET)
    L.block(57, G + 3, isInvisibleBlock=True, blockTyle="Undestroyable", treasure=GOLD)
    L.check_point(59)
    L.spikes(61, 2)
    L.ground(64, 85, G)
    L.gold_row(66.5, G + 1, 4)
    L.deco(70, "fence")
    flag = L.finish(72, 79)
    L.point("CheckPositon", 72.5, G)
    L.deco(76, "flowers")
    L.deco(82, "bush")
    assert flag
    return L


def level_1_2():
    """Planks and double jumps: stepping planks over a wide pit, the shooting lesson, a wall that
    wants the air jump, an ad gift, two flames, the magnet and a field of golds, a hidden block,
    a block of many golds, thorns, a spring to the high road and a last climb."""
    L = Meadow("1_2", 124, 180)
    L.ground(1, 18, G)
    L.check_point(3)
    L.deco(5, "sign")
    L.gold_row(6.5, G + 1, 3)
    L.block(10, G + 3)
    L.block(11, G + 3)
    L.block(12, G + 3, blockTyle="Undestroyable", treasure=HEALTH)
    L.block(13, G + 3)
    L.deco(15, "bush")
    L.pit(18, 22)
    L.plank(19, G + 2, 2)                         # a stepping plank in the pit
    L.gold_arc(17, 23, G + 2.5, 2, 7)
    L.ground(22, 40, G)
    L.pick_up("PlayerBullet", 23)
    L.pick_up("PlayerBullet", 24)
    L.pick_up("PlayerBullet", 25)
    L.check_point(26)
    L.guide(28, "Attack")
    L.block(30, G + 3, treasure=BULLET)
    L.guide(32, "DoubleJump")
    L.ground(35, 40, G + 3)                       # a wall for the air jump
    L.gold_arc(33, 37, G + 4, 1.5, 5)
    L.deco(38, "mushroom")
    L.ground(40, 58, G)
    L.ad_gift(43)
    L.flame(47)
    L.flame(51, startDelay=2.5)
    L.pick_up("Booster", 54, boosterType="Magnetic")
    for row in (G + 1.5, G + 3.5):
        L.gold_row(56.5, row, 10)
    L.pit(58, 61)
    L.ground(61, 80, G)
    L.check_point(63)
    L.block(66, G + 3, isInvisibleBlock=True, blockTyle="Undestroyable", treasure=SHIELD)
    L.block(68, G + 3, blockTyle="Undestroyable", maxHit=5, treasure=GOLD)
    L.spikes(72, 2)
    L.spring(77)
    L.plank(75, 9, 7)                             # the high road over the next pit
    L.gold_row(75.5, 9.5, 7)
    L.pit(80, 83)
    L.plank(81, 9, 4)
    L.ground(83, 123, G)
    L.ground(88, 92, G + 2)
    L.pick_up("Health", 90)
    L.check_point(95)
    L.spikes(98, 2)
    L.block(101, G + 3)
    L.block(102, G + 3, treasure=GOLD)
    L.block(103, G + 3)
    L.gold_row(104.5, G + 1, 3)
    L.finish(108, 115)
    L.deco(112, "flowers")
    L.deco(119, "bush")
    return L


def level_1_3():
    """The long way home: a hill with slopes, pits with plank islands, flames in a row to time,
    run shoes and an ad gift for a shield, thorn strips, hidden blocks, a spring over a wide gap
    and the last stretch to the castle."""
    L = Meadow("1_3", 150, 200)
    L.ground(1, 20, G)
    L.check_point(3)
    L.deco(5, "sign")
    L.pick_up("Booster", 8, boosterType="RunShoes")
    L.gold_row(10.5, G + 1, 4)
    L.pit(16, 18)
    L.gold_arc(15, 19, G + 1.5, 1.5, 4)
    # A hill: up at 45 degrees, a top, and down again.
    L.ground(20, 21, G)
    L.slope(20, G, "up")
    L.ground(21, 22, G + 1)
    L.slope(21, G + 1, "up")
    L.ground(22, 27, G + 2)
    L.ground(27, 28, G + 1)
    L.slope(27, G + 1, "down")
    L.ground(28, 29, G)
    L.slope(28, G, "down")
    L.gold_row(22.5, G + 3, 5)
    L.plank(22, G + 5, 6)                         # the high road over the hill
    L.gold_row(22.5, G + 5.8, 6)
    L.ground(29, 36, G)
    L.block(31, G + 3, treasure=GOLD)
    L.block(32, G + 3, isInvisibleBlock=True, blockTyle="Undestroyable", treasure=HEALTH)
    L.pit(36, 40)
    L.plank(37, G + 1, 2)
    L.gold_arc(35, 41, G + 2, 2, 7)
    L.ground(40, 62, G)
    L.check_point(42)
    L.guide(44, "Trap")
    L.flame(46, startDelay=1)
    L.flame(49, startDelay=2)
    L.flame(52, startDelay=3)
    L.ad_gift(55, inGameRewardBoosterType="Shield")
    L.spikes(58, 3)
    L.pit(62, 66)
    L.plank(63, G + 2, 2)
    L.gold_arc(61, 67, G + 2.5, 1.5, 5)
    L.ground(66, 90, G)
    L.pick_up("PlayerBullet", 67)
    L.pick_up("PlayerBullet", 68)
    L.check_point(70)
    L.block(73, G + 3)
    L.block(74, G + 3, blockTyle="Undestroyable", maxHit=3, treasure=BULLET)
    L.block(75, G + 3)
    L.ground(78, 83, G + 2)
    L.ground(80, 82, G + 5)                       # a tower in the middle of the plateau
    L.gold_row(80.5, G + 6, 2)
    L.spikes(86, 2)
    L.spring(89)
    L.pit(91, 94)
    L.gold_arc(89, 96, G + 5, 2, 8)
    L.ground(94, 149, G)
    L.check_point(97)
    L.flame(100, startDelay=0.5)
    L.spikes(103, 2)
    L.pick_up("Health", 106)
    L.block(109, G + 3, isInvisibleBlock=True, treasure=GOLD)
    L.ground(112, 116, G + 2)
    L.pit(116, 119)
    L.gold_arc(115, 120, G + 3, 1.5, 5)
    L.ground(119, 149, G)
    L.check_point(121)
    L.block(124, G + 3)
    L.block(125, G + 3, blockTyle="Undestroyable", maxHit=4, treasure=GOLD)
    L.block(126, G + 3)
    L.spikes(129, 2)
    L.gold_arc(127, 133, G + 1.5, 2, 6)
    L.finish(134, 141)
    L.deco(138, "flowers")
    L.deco(145, "bush")
    return L


# Drawn by hand: the first lessons. The rest of the world is composed by the toolkit
# (world1_plan.py).
LEVELS = [level_1_1, level_1_2, level_1_3]
