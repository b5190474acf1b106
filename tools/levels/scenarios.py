"""Small levels for the scenario tests that play the real game through its driver.

"hold_right" is finished by holding right and jumping once at the pit: golds along the way at
the height of the player's body (running takes them), a check point past the pit, the flag and
the castle. Walking back from that check point into the pit is the fall the tests make.
"""

from world1 import G, Meadow


def hold_right():
    L = Meadow("1_1", 48, 120)
    L.ground(1, 14, G)
    L.check_point(2)
    L.gold_row(4.5, G + 0.8, 6)
    L.pit(14, 16)
    L.ground(16, 47, G)
    L.check_point(19)
    L.gold_row(21.5, G + 0.8, 4)
    L.finish(30, 37)
    return L


def enemy_contacts():
    """Two walkers that stand still: a stomp on the first (its bounce carries the player well
    past it), a touch from the side of the second."""
    L = Meadow("1_1", 50, 120)
    L.ground(1, 49, G)
    L.check_point(2)
    L.monster("MonsterNormal", 9, "Stomped", moveSpeed=0.0)
    L.monster("MonsterNormal", 22, "Touched", moveSpeed=0.0)
    L.finish(40, 45)
    return L


def enemy_respawn():
    """A short pit, a check point past it and further on a walker that walks away from it: a walk
    back into the pit brings the player back to that check point and the walker to its start."""
    L = Meadow("1_2", 50, 120)
    L.ground(1, 8, G)
    L.check_point(2)
    L.pit(8, 10)
    L.ground(10, 49, G)
    L.check_point(12)
    L.monster("MonsterNormal", 18, "Wanderer", startDirection="1,0")
    L.finish(40, 45)
    return L


def short_run(name):
    """A short flat run to the flag, for the scenarios that play the ends of worlds: the last
    level of world 2, the first of world 3 and the last level of the game."""
    def make():
        L = Meadow(name, 40, 120)
        L.properties["worldScene"] = int(name.split("_")[0])
        L.ground(1, 39, G)
        L.check_point(2)
        L.gold_row(5.5, G + 0.8, 4)
        L.finish(20, 27)
        return L
    make.__name__ = f"short_run_{name}"
    return make


END_OF_GAME = "tests/game/scenarios/fixtures/end_of_game/Levels"

def platform_ride():
    """A pit 10 wide that only a moving platform crosses: it shuttles from the near edge
    (x 10..12, its top level with the ground) to the far one and back, waiting 1 s at each."""
    L = Meadow("1_1", 40, 120)
    L.ground(1, 10, G)
    L.check_point(2)
    L.pit(10, 20)
    L.rect("PlatformController", 10, G - 0.5, 2, 0.5, name="Ferry", localWaypoints="0,0;8,0",
           speed=2.0, waitTime=1.0)
    L.ground(20, 39, G)
    L.finish(28, 33)
    return L


# (the level, where it is written below the repository's root)
SCENARIOS = [(hold_right, "tests/game/scenarios/fixtures/hold_right/Levels/World1"),
             (enemy_contacts, "tests/game/scenarios/fixtures/enemies/Levels/World1"),
             (enemy_respawn, "tests/game/scenarios/fixtures/enemies/Levels/World1"),
             (platform_ride, "tests/game/scenarios/fixtures/platforms/Levels/World1"),
             (short_run("2_30"), f"{END_OF_GAME}/World2"),
             (short_run("3_1"), f"{END_OF_GAME}/World3"),
             (short_run("5_30"), f"{END_OF_GAME}/World5"),
             # Tuesday's first daily challenge stage, for the scenario that plays one.
             (short_run("2_1"), "tests/game/scenarios/fixtures/daily_challenge/Levels/Challenge")]
# Levels whose way on needs more than running and jumping (a ride on a moving platform): the
# check that the main path can be run and jumped leaves them out.
CARRIED = {platform_ride}
