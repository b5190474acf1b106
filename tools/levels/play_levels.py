#!/usr/bin/env python3
"""Plays the levels of world 1 in the real game, through its automation driver, the way a
careful beginner would: holding right, jumping (held, about a third of a second) at pits, steps
and hazards, and the air jump as well at walls of three. Monsters are watched by their names in
the level: walkers, shells, hedgehogs, birds and spiders are jumped on (the jump timed so that
he comes down on the head), fire and trees are jumped over. Tutorial pages are closed as soon as
they open, and a death past a check point takes the revive. Fails when a level is not finished
in time, is lost, or costs more than three revives.

  tools/levels/play_levels.py GAME_BINARY [LEVEL ...]      (every level of world 1 by default)

The levels are read from their designs (tools/levels/world1.py), which --check of
make_levels.py keeps equal to the shipped files.
"""

import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import world1  # noqa: E402

STEP = 2                  # frames between looks
JUMP_HOLD = 22            # frames the jump key is held
AIR_JUMP_AT = 26          # frames after the ground jump that the air jump is pressed
MAX_SECONDS = 120
MAX_REVIVES = 3

RUN_SPEED = 4.0           # units a second
JUMP_TOP = 3.0            # a full jump's height, reached after half a second
JUMP_FALL = 12.0          # half the fall's acceleration (units a second squared)
# Monsters jumped on: the height his feet come down on (the top of the body) and the bottom of
# the body, above the object's origin (a walker's or a bird's feet, the spider's centre).
STOMPED = {"MonsterNormal": (0.7, 0), "MonsterSnail": (0.8, 0), "MonsterHedgepig": (0.8, 0),
           "BirdNormal": (0.7, 0), "MonsterSpider": (0.55, -0.3)}
# Things jumped over, with how far into the jump he should be over them: at its top for fire and
# trees, early for a hedgehog's low, fast spine.
JUMPED_OVER = {"FireBall": 0.5, "FireEvil": 0.5, "MonsterTreeMoving": 0.5, "ProjectileNormal": 0.3}
SPINE = "HedgepigSpine"   # a hedgehog's shot, by its template's name (one flies at a time)
HEAD_ROOM = 1.9           # a monster whose bottom is this far above his feet is passed under


class Game:
    def __init__(self, binary, data_dir):
        env = dict(os.environ, BRAMBLIX_ASSETS=os.path.join(ROOT, "assets"))
        self.process = subprocess.Popen(
            [binary, "--headless", "--driver", "--data-dir", data_dir, "--seed", "1",
             "--assets", os.path.join(ROOT, "assets")],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            env=env)

    def ask(self, request):
        self.process.stdin.write(json.dumps(request) + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{request} -> {answer}")
        return answer

    def get(self, component, field, path=None):
        request = {"op": "get", "component": component, "field": field}
        if path:
            request["path"] = path
        return self.ask(request)["value"]

    def player(self, field):
        return self.get("GamePlayer", field, "Player")

    def key(self, name, state):
        self.ask({"op": "key", "key": name, "state": state})

    def close(self):
        self.process.stdin.close()
        return self.process.wait(timeout=30)


class Monsters:
    """The level's named monsters and those its spawners will make (named after the spawner and
    their count), with the last place each was seen."""

    def __init__(self, game, design):
        self.game = game
        self.known = {}   # name -> [class, x, y, vx]
        for o in design.objects:
            if o["name"] and (o["type"] in STOMPED or o["type"] in JUMPED_OVER):
                self.known[o["name"]] = [o["type"], o["x"], o["y"], 0.0]
            if o["type"] == "MonsterHedgepig":
                self.known[SPINE] = ["ProjectileNormal", o["x"], o["y"], 0.0]
            if o["type"] == "AutoSpawn":
                for i in range(int(o["props"].get("maxItemsSpawned", 6))):
                    self.known[f"{o['name']}#{i + 1}"] = ["MonsterNormal", o["x"], o["y"], 0.0]

    def look(self):
        """(class, x, y, speed) of every monster there is (walkers roam far)."""
        seen = []
        for name, m in self.known.items():
            try:
                mx, my, _ = self.game.get(m[0], "position", name)
            except RuntimeError:
                continue  # not there (not spawned yet, or its shot is gone)
            m[3] = (mx - m[1]) / (STEP / 60)
            m[1], m[2] = mx, my
            seen.append((m[0], mx, my, m[3]))
        return seen


def jump_for_monster(monsters, x, feet):
    """Whether now is the time to jump, for the first monster ahead."""
    for cls, mx, my, speed in monsters:
        ahead = mx - x
        closing = RUN_SPEED - speed
        if ahead < 0 or closing <= 0.5:
            continue
        if cls in STOMPED:
            top, underside = STOMPED[cls]
            head = my + top - feet
            bottom = my + underside - feet
            if bottom > HEAD_ROOM or head < -0.5:
                continue  # high above him, or fallen dead through the ground
            falling = 0.5 + math.sqrt(max(0.0, JUMP_TOP - head) / JUMP_FALL)
            lead = closing * falling
        elif cls in JUMPED_OVER and my - feet > -0.5:
            lead = closing * JUMPED_OVER[cls]
        else:
            continue
        # On time, or (just back from another jump) late: up and over it is better than into it.
        if ahead < lead + 0.35:
            return True
    return False


def must_wait(monsters, x, feet):
    """A tree gliding away just ahead cannot be jumped over: wait until it comes back."""
    return any(cls == "MonsterTreeMoving" and 0 < mx - x < 3.5 and speed > 0.3
               and abs(my - feet) < 1 for cls, mx, my, speed in monsters)


def play(binary, number):
    design = world1.LEVELS[number - 1]()
    # Where each hazard begins: a kill zone's rectangle, a flame's jet (0.6 wide).
    hazards = [o["x"] if not o["point"] else o["x"] - 0.3 for o in design.objects
               if o["type"] in ("FlameFire", "KillPlayerOnTouch")]
    with tempfile.TemporaryDirectory() as data:
        game = Game(binary, data)
        monsters = Monsters(game, design)
        game.ask({"op": "step", "frames": 5})
        game.ask({"op": "set", "component": "GameManager", "field": "selectedLevel",
                  "value": number})
        game.ask({"op": "load_scene", "name": "Game"})
        game.ask({"op": "step", "frames": 30})
        # Tapping the start panel starts play once the panel is gone (half a second).
        game.ask({"op": "call", "component": "GameMenuManager", "method": "ClickToPlay"})
        game.ask({"op": "step", "frames": 32})
        if game.get("GameManager", "gameState") != "Playing":
            raise RuntimeError("the level did not start after the start panel")
        game.key("Right", "down")
        held, air, revives, frames = -1, False, 0, 0
        waiting = False
        result = None
        while frames < MAX_SECONDS * 60 and result is None:
            game.ask({"op": "step", "frames": STEP})
            frames += STEP
            state = game.get("GameManager", "gameState")
            if game.get("GameManager", "showUserGuide"):
                game.ask({"op": "set", "component": "GameManager", "field": "showUserGuide",
                          "value": False})
            if state == "Finish":
                game.ask({"op": "step", "frames": 180})  # the walk to the castle
                finished = not game.player("isPlaying")
                result = (f"1_{number}: finished in {frames / 60:.1f} s, {revives} revives"
                          if finished else f"1_{number}: the flag did not lead to the castle")
                ok = finished
                break
            if state == "Dead":
                result, ok = f"1_{number}: lost", False
                break
            x, y, _ = game.player("position")
            if not game.player("isPlaying"):
                revives += 1
                if revives > MAX_REVIVES:
                    result, ok = f"1_{number}: more than {MAX_REVIVES} revives (x = {x:.1f})", False
                    break
                game.ask({"op": "step", "frames": 40})
                game.ask({"op": "call", "component": "GameManager", "method": "GotoCheckPoint"})
                held = -1
                if waiting:
                    game.key("Right", "down")
                    waiting = False
                continue
            feet = round(y - 1)  # the player's object stands one unit above his feet
            column = int(math.floor(x))
            grounded = abs(game.player("velocity")[1]) < 1e-3
            jump = double = False
            for ahead in (1, 2):
                c = min(column + ahead, design.width - 1)
                to_edge = c - x
                if design.top[c] == 0 and to_edge < 0.6:
                    jump = True
                if design.top[c] - feet >= 1 and to_edge < 0.9:
                    jump = True
                    double = double or design.top[c] - feet >= 3
            if any(0.3 < h - x < 1.0 for h in hazards):
                jump = True
            seen = monsters.look()
            wait = held < 0 and grounded and must_wait(seen, x, feet)
            if wait != waiting:
                game.key("Right", "up" if wait else "down")
                waiting = wait
            if wait:
                jump = False
            elif jump_for_monster(seen, x, feet):
                jump = True
            if held < 0 and jump and grounded:
                game.key("Space", "down")
                held, air = 0, double
            elif held >= 0:
                held += STEP
                if held == JUMP_HOLD:
                    game.key("Space", "up")
                if air and held == AIR_JUMP_AT:
                    game.key("Space", "down")
                if air and held == AIR_JUMP_AT + JUMP_HOLD - 4:
                    game.key("Space", "up")
                if held >= (AIR_JUMP_AT + JUMP_HOLD if air else JUMP_HOLD):
                    held = -1
        else:
            result, ok = f"1_{number}: not finished in {MAX_SECONDS} s", False
        game.close()
    return ok, result


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    binary = sys.argv[1]
    numbers = [int(n) for n in sys.argv[2:]] or list(range(1, len(world1.LEVELS) + 1))
    failed = False
    for number in numbers:
        ok, line = play(binary, number)
        print(line)
        failed |= not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
