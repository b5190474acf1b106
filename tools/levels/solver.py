"""Finds inputs that finish a level in the real headless game.

The search plays the level as a player who holds right and tries things where holding right
goes wrong. A run from a point of the level is the inputs so far (replayed into a fresh game,
which is deterministic, so it reaches exactly that state), then one short action (a jump, a
jump and an air jump, a wait, a step back, a drop through a plank, ...), then holding right
until something happens: he falls, is hurt, is blocked, reaches the castle, or runs on for a
while. Runs go to several game processes at once.

Where the run from the last chosen point goes wrong (the "trouble"), actions are tried at a
few moments before it, in waves from the likeliest (a jump) to the rarer (waits, steps back);
the run that gets the player furthest on solid footing (ground, or a wall he slides on) is
kept and the search goes on from there. When nothing gets further it goes back to an earlier
point and takes the next best run there. It gives up when its budget is spent or no run has got
further for a while, and then says where the player got stuck and what stopped him.

In a level with a boss the fight counts as progress too (every point of health the boss loses
is worth BOSS_WEIGHT units of the way, every point of his own he keeps HEALTH_WEIGHT), and
actions that shoot (facing on, turned round, standing) join the search. Near the boss, a run
waits longer for the boss's next attack before it counts as blocked, and one action watches the
boss as the frames go by: he stands his ground and turns and fires whenever it comes level with
him.

Nothing here knows a particular level: only the level file is read, to name what stopped a run
and to see whether there is a boss to fight.
"""

import concurrent.futures
import os
import time

import game_driver
from game_driver import Game, key

PROBE_EVERY = 3        # frames between looks at the game while an action plays
STALL_FRAMES = 90      # no progress for this long after an action: blocked
# Near a boss, longer: a boss keeps him waiting between its attacks (the sky boss up to 10 s
# before a dive), and the next attack is where the fight goes on.
FIGHT_STALL_FRAMES = 660
HORIZON = 720          # frames a run holds right before it counts as "open" (still going)
CASTLE_WAIT = 600      # frames from the flag to the castle at most
PIT_Y = 1.0            # below this he is down a pit, whatever his speed says
OFFSETS = (0, 5, 10, 16, 24, 34, 46, 60)   # frames before the trouble where actions start

# Actions: (name, events). An event is (frame after the start, key, "down" | "up"). Right is held
# unless an action lets it go; whatever is held when an action ends is let go except Right.
J = "Space"
ACTIONS = {
    "jump": [(0, J, "down"), (22, J, "up")],
    "hop": [(0, J, "down"), (9, J, "up")],
    "double": [(0, J, "down"), (14, J, "up"), (20, J, "down"), (34, J, "up")],
    "tap": [(0, J, "down"), (3, J, "up")],
    "double late": [(0, J, "down"), (20, J, "up"), (28, J, "down"), (42, J, "up")],
    "double later": [(0, J, "down"), (22, J, "up"), (36, J, "down"), (50, J, "up")],
    "climb": [(0, J, "down"), (12, J, "up"), (20, J, "down"), (30, J, "up"), (44, J, "down"),
              (54, J, "up"), (68, J, "down"), (78, J, "up"), (92, J, "down"), (102, J, "up")],
    "short jump": [(0, J, "down"), (22, J, "up"), (10, "Right", "up"), (34, "Right", "down")],
    "jump in place": [(0, "Right", "up"), (0, J, "down"), (22, J, "up"), (44, "Right", "down")],
    "wait": [(0, "Right", "up"), (30, "Right", "down")],
    "wait long": [(0, "Right", "up"), (75, "Right", "down")],
    "wait longer": [(0, "Right", "up"), (150, "Right", "down")],
    "back": [(0, "Right", "up"), (0, "Left", "down"), (24, "Left", "up"), (24, "Right", "down")],
    "back far": [(0, "Right", "up"), (0, "Left", "down"), (60, "Left", "up"),
                 (60, "Right", "down")],
    "drop": [(0, "Down", "down"), (8, "Down", "up")],
}
# Shooting, for a boss fight: "F" fires the way he faces; turning round is a few frames of Left.
F = "F"
BOSS_ACTIONS = {
    "shoot": [(0, F, "down"), (3, F, "up")],
    "shoot thrice": [(0, F, "down"), (3, F, "up"), (20, F, "down"), (23, F, "up"), (40, F, "down"),
                     (43, F, "up")],
    "stand and shoot": [(0, "Right", "up"), (0, F, "down"), (3, F, "up"), (20, F, "down"),
                        (23, F, "up"), (40, F, "down"), (43, F, "up"), (60, "Right", "down")],
    "turn and shoot once": [(0, "Right", "up"), (0, "Left", "down"), (4, "Left", "up"),
                            (5, F, "down"), (8, F, "up"), (20, "Right", "down")],
    "turn and shoot": [(0, "Right", "up"), (0, "Left", "down"), (4, "Left", "up"), (5, F, "down"),
                       (8, F, "up"), (25, F, "down"), (28, F, "up"), (45, F, "down"), (48, F, "up"),
                       (60, "Right", "down")],
    "turn and jump": [(0, "Right", "up"), (0, "Left", "down"), (0, J, "down"), (22, J, "up"),
                      (40, "Left", "up"), (40, "Right", "down")],
    "jump and shoot": [(0, J, "down"), (10, F, "down"), (13, F, "up"), (22, J, "up")],
}
# A volley: standing, a shot every VOLLEY_GAP frames (longer than any boss's safe time after a
# hit), facing on or turned round first.
VOLLEY_GAP = 130


def _volley(turn, shots=4, hop=False):
    events = [(0, "Right", "up")]
    start = 0
    if turn:
        events += [(0, "Left", "down"), (4, "Left", "up")]
        start = 5
    for i in range(shots):
        at = start + i * VOLLEY_GAP
        events += [(at, F, "down"), (at + 3, F, "up")]
        if hop and i < shots - 1:
            events += [(at + 50, J, "down"), (at + 62, J, "up")]
    return events + [(start + shots * VOLLEY_GAP, "Right", "down")]


BOSS_ACTIONS.update({"volley": _volley(False), "turn and volley": _volley(True),
                     "hopping volley": _volley(False, hop=True),
                     "turn and hopping volley": _volley(True, hop=True)})
ACTIONS.update(BOSS_ACTIONS)
BOSS_WAVE = (tuple(BOSS_ACTIONS), OFFSETS)
# A whole fight from where he stands, tried from well before the trouble (a boss that sees him
# only within some distance may be beaten from further off).
LONG_VOLLEYS = {"long volley": _volley(False, shots=12),
                "turn and long volley": _volley(True, shots=12)}
ACTIONS.update(LONG_VOLLEYS)
# Tried from every SPREAD_EVERY frames of the way since the last chosen point (at most SPREAD_MAX
# of them, the latest), not just from a few moments before the trouble: the stretch where a boss
# is in a shot's reach but does not yet see him may be only a unit or two long.
LONG_VOLLEY_WAVE = (tuple(LONG_VOLLEYS), None)
# Fending a boss off: he stands his ground for a while and, whenever the boss comes level with
# him within a shot's reach, turns to face it and fires (every FEND_GAPS frames at most). What he
# does is decided as the frames go by, from where the boss is, and sent as keys like any other
# action, so its replay plays the same. Tried first, once a run has come near the boss.
FEND_FRAMES = 1800
FEND_REACH = 11.0      # units in front of him a shot is worth firing at
FEND_LEVEL = 1.3       # how far above or below his middle the boss may be
# Frames between shots at least: often for a boss that is level with him only for moments (the
# sky boss at the end of a dive), sparingly for one that is hurt once in a while (the monkey
# between its safe times) and would take his whole stock.
FEND_GAPS = {"fend off": 12, "fend off sparingly": 45}
FEND_ACTIONS = tuple(FEND_GAPS)
for _name in FEND_ACTIONS:
    ACTIONS[_name] = [(0, "Right", "up"), (FEND_FRAMES, "Right", "down")]
FEND_WAVE = (FEND_ACTIONS, (0, 24, 60))
# ... and, like the whole fights from afar, from all along the way since the last chosen point
# (a boss that sees him only within some distance is best fended off from beyond it).
FEND_SPREAD_WAVE = (FEND_ACTIONS, None)
FIGHT_REACH = 20   # units before a boss where its fight may be fought from
SPREAD_EVERY = 15
SPREAD_MAX = 48
BOSS_WEIGHT = 3.0
HEALTH_WEIGHT = 2.0    # units of the way a point of his health is worth in a boss level
BOSS_CLASSES = ("MonkeyBoss", "SkyBoss", "StoneBoss")
COMING_BOSSES = ("SkyBoss",)   # bosses that come to him between their waits
# Waiting at an edge for a moving platform to come by: one of these falls within its stay at
# the near end of any route up to twelve seconds long.
RIDE_WAITS = tuple(f"wait {frames}" for frames in range(200, 760, 40))
for _name in RIDE_WAITS:
    ACTIONS[_name] = [(0, "Right", "up"), (int(_name.split()[1]), "Right", "down")]
WAVES = [
    (("jump", "hop", "double"), OFFSETS),
    (("tap", "double late", "double later", "climb", "short jump"), OFFSETS),
    (("wait", "wait long", "wait longer", "back", "back far", "drop", "jump in place"),
     (0, 10, 24, 46)),
    (RIDE_WAITS, (0, 24)),
]
KEYS = ("Right", "Left", J, "Down", F)


def action_length(name):
    return max((e[0] for e in ACTIONS[name]), default=0) if name else 0


# One run, in a game process of its own ---------------------------------------------------------

def run(task):
    """Plays `prefix` (inputs before frame `at`), then the action, then holds right. Returns what
    happened, with the inputs it sent from `at` on."""
    binary, mods, prefix, at, action = (task["binary"], task["mods"], task["prefix"], task["at"],
                                        task["action"])
    sent = []
    held = {k: False for k in KEYS}
    with Game(binary, mods) as game:
        for frame, request in prefix:
            if frame >= at:
                break
            game.step_to(frame)
            game.ask(request)
            if request.get("op") == "key":
                held[request["key"]] = request["state"] == "down"
        game.step_to(at)

        def send(request):
            game.ask(request)
            sent.append((game.frame, request))

        def press(name, state):
            if held[name] != (state == "down"):
                send(key(name, state))
                held[name] = state == "down"

        start = game.step_and_look(0)
        # The action starts from the usual hold: right held, nothing else.
        for k in ("Left", "Down", J, F):
            press(k, "up")
        press("Right", "down")
        events = sorted(ACTIONS[action] if action else [], key=lambda e: e[0])
        # A jump let go just now is pressed again a frame later, so that the press is seen.
        shift = 1 if any(r["key"] == J for _, r in sent) else 0
        begin = at + shift
        end_of_action = begin + action_length(action)
        samples = [start]
        outcome, cause = "open", ""
        health = start["health"]
        best = progress(start)
        best_frame = at
        flag_frame = None
        pending = [(begin + rel, k, s) for rel, k, s in events]
        # Fending off: which way he faces (he holds right before any action) and the last shot.
        fending = action in FEND_ACTIONS and task.get("boss")
        gap = FEND_GAPS.get(action, 0)
        facing, last_shot = 1, -gap
        while True:
            due = [e for e in pending if e[0] <= game.frame]
            for e in due:
                press(e[1], e[2])
                pending.remove(e)
            if not pending and game.frame >= end_of_action:
                for k in ("Left", "Down", J, F):
                    press(k, "up")
                press("Right", "down")
            if fending and game.frame < end_of_action and game.frame - last_shot >= gap:
                # (A boss that cannot be hurt just now, the monkey in its safe time, is let be.)
                answer, safe = game.ask_many([
                    {"op": "get", "component": task["boss"], "field": "position"},
                    {"op": "get", "component": task["boss"], "field": "isSafeTime"}])
                boss = answer.get("value") if answer.get("ok") else None
                me = samples[-1]
                if boss and me["isPlaying"] and not (safe.get("ok") and safe.get("value")):
                    dx, dy = boss[0] - me["x"], boss[1] - me["y"]
                    if 0.3 < abs(dx) < FEND_REACH and abs(dy) < FEND_LEVEL:
                        way = 1 if dx > 0 else -1
                        if way != facing:
                            turn = "Right" if way > 0 else "Left"
                            press(turn, "down")
                            game.step_and_look(2)
                            press(turn, "up")
                            facing = way
                        press(F, "down")
                        game.step_and_look(1)
                        press(F, "up")
                        last_shot = game.frame
            nxt = min([e[0] for e in pending] + [game.frame + PROBE_EVERY])
            s = game.step_and_look(max(1, nxt - game.frame))
            samples.append(s)
            if s["showUserGuide"]:
                # A tutorial page stops play until it is closed.
                send({"op": "set", "component": "GameManager", "field": "showUserGuide",
                      "value": False})
            if s["gameState"] == "Finish":
                if not s["isPlaying"]:
                    outcome = "finished"
                    break
                if flag_frame is None:
                    flag_frame, flag_x = s["frame"], s["x"]
                if s["frame"] - flag_frame > CASTLE_WAIT:
                    outcome = "flag"
                    cause = f"reached the flag at x = {flag_x:.1f}, but no castle took him in"
                    break
                continue
            if not s["isPlaying"] or s["gameState"] == "Dead":
                outcome = "fell" if s["y"] < PIT_Y else "died"
                break
            if s["health"] is not None and health is not None and s["health"] < health:
                outcome = "hurt"
                break
            p = progress(s) if on_footing(s) else None
            if p is not None and p > best + 0.2:
                best, best_frame = p, s["frame"]
            fight = task.get("fight_from") is not None and s["x"] >= task["fight_from"]
            if game.frame > end_of_action and game.frame - max(best_frame, end_of_action) > \
                    (FIGHT_STALL_FRAMES if fight else STALL_FRAMES):
                outcome = "blocked"
                break
            if game.frame - at > HORIZON and game.frame > end_of_action:
                outcome = "open"
                break
    return summarize(task, samples, sent, outcome, cause)


def on_footing(s):
    """Standing or sliding down a wall, playing. Down a pit he is not, even at the moment his
    fall stops (the pit's floor, or the frame he is hurt and taken back to a check point)."""
    return bool(s["isPlaying"]) and (s["grounded"] or s["wallSliding"]) and s["y"] >= PIT_Y


def progress(s):
    """How far he has got: along the level, a little for height (a wall climbed, stairs), and
    in a boss fight the boss's health lost."""
    fight = 0.0
    if s.get("bossHealth") is not None:
        # In a boss level, health kept counts too: a boss that kills at a touch is fought
        # best unhurt.
        fight = -BOSS_WEIGHT * s["bossHealth"] + HEALTH_WEIGHT * (s.get("health") or 0)
    return s["x"] + 0.25 * s["y"] + fight


def summarize(task, samples, sent, outcome, cause):
    safe = [s for s in samples if on_footing(s)]
    alive = [s for s in samples if s["isPlaying"]]
    last = samples[-1]
    furthest = max(safe, key=progress) if safe else samples[0]
    # A pit that costs him a point of health (and takes him back to a check point) rather than
    # his life is a fall all the same.
    fell = outcome == "fell" or (outcome == "hurt" and len(samples) > 1 and
                                 samples[-2]["y"] < PIT_Y)
    # Where it went wrong: the last footing before a fall, the moment of a hit, or where the
    # player stopped getting anywhere.
    if outcome in ("fell", "died", "hurt"):
        # (Not the frame he is back at the check point.)
        edge = [s for s in safe if s is not last]
        trouble = edge[-1]["frame"] if edge and fell else last["frame"]
    elif outcome == "blocked":
        trouble = furthest["frame"]
    else:
        trouble = last["frame"]
    return {"at": task["at"], "action": task["action"], "outcome": outcome, "cause": cause,
            "end": last["frame"], "trouble": max(task["at"], trouble),
            # A run that never finds footing (one started in mid-fall) gets nowhere.
            "score": progress(furthest) if safe else float("-inf"),
            "x": furthest["x"], "y": furthest["y"],
            "reach_x": max((s["x"] for s in alive), default=furthest["x"]),
            "last": {k: last.get(k) for k in ("x", "y", "frame", "health", "bossHealth")},
            "inputs": [(f, r) for f, r in task["prefix"] if f < task["at"]] + sent,
            "golds": last["totalGolds"]}


# The search ----------------------------------------------------------------------------------

class Stuck(Exception):
    def __init__(self, report):
        super().__init__(report)
        self.report = report


class Solver:
    def __init__(self, binary, mods, world, level, level_file=None, workers=None,
                 budget=2500, patience=500, log=None, challenge=False):
        self.binary, self.mods = binary, list(mods)
        self.world, self.level = world, level
        self.challenge = challenge     # world and level are a weekday and a challenge stage
        self.level_file = level_file
        self.workers = workers or max(1, min(6, (os.cpu_count() or 2) - 1))
        self.budget, self.patience = budget, patience
        self.log = log or (lambda line: None)
        self.runs = 0
        self.best = None           # the run that got furthest
        self.best_at_run = 0
        self.pool = None
        self.cpu = 0.0
        # A boss to fight: the shooting actions come right after the jumps.
        bosses = level_file.of(*BOSS_CLASSES) if level_file is not None else []
        self.waves = WAVES[:1] + [BOSS_WAVE] + WAVES[1:] if bosses else WAVES
        # Once a run has come within a shot's reach of a boss, the whole-fight volleys go first.
        self.fight_from = min((b["x"] for b in bosses), default=None)
        if self.fight_from is not None:
            self.fight_from -= FIGHT_REACH
        self.boss = bosses[0]["cls"] if bosses else None

    def task(self, prefix, at, action):
        return {"binary": self.binary, "mods": self.mods, "prefix": prefix, "at": at,
                "action": action, "fight_from": self.fight_from, "boss": self.boss}

    def batch(self, tasks):
        results = list(self.pool.map(run, tasks))
        for r in results:
            self.runs += 1
            r["serial"] = self.runs
            if self.best is None or rank(r) > rank(self.best):
                self.best, self.best_at_run = r, self.runs
        return results

    def solve(self):
        started = time.time()
        t0 = os.times()
        try:
            with concurrent.futures.ProcessPoolExecutor(self.workers) as pool:
                self.pool = pool
                return self._search()
        finally:
            # The workers and their games are counted once the pool has been shut down.
            t1 = os.times()
            self.cpu = (t1.children_user + t1.children_system + t1.user + t1.system
                        - t0.children_user - t0.children_system - t0.user - t0.system)
            self.log(f"{self.runs} runs in {time.time() - started:.0f} s")

    def _search(self):
        problems = game_driver.level_problems(self.binary, self.mods, self.world, self.level,
                                              self.challenge)
        refused = [p for p in problems if "cannot be" in p or "no level can be" in p]
        if refused:
            raise Stuck("stuck: the game does not open the level: " + refused[0].split(
                "ERROR", 1)[-1].strip())
        for p in problems:
            self.log("the game says: " + p)
        setup = game_driver.setup_inputs(self.world, self.level, self.challenge)
        root = self.batch([self.task(setup, game_driver.PLAY_FRAME, None)])[0]
        # A node: a run whose inputs are kept, the earliest frame a new action may start, and
        # the other good runs from its parent, best first, to go back to.
        stack = [(root, game_driver.PLAY_FRAME, [])]
        seen = set()
        while stack:
            node, floor, _ = stack[-1]
            if node["outcome"] == "finished":
                return node
            if node["outcome"] == "flag":
                raise Stuck(self.stuck_report(node))
            if self.runs >= self.budget or self.runs - self.best_at_run > self.patience:
                break
            if node["outcome"] == "open":
                # Still going: carry on holding right from a little before where it stopped.
                at = max(floor, node["end"] - 60)
                nxt = self.batch([self.task(node["inputs"], at, None)])[0]
                stack.append((nxt, at, []))
                continue
            children = self.expand(node, floor, seen)
            if children:
                first, rest = children[0], children[1:4]
                boss = first["last"].get("bossHealth")
                self.log(f"  x {node['x']:6.1f} -> {first['x']:6.1f}: {first['action']} at "
                         f"frame {first['at']} ({first['outcome']})" +
                         (f", boss health {boss:g}" if boss is not None else ""))
                stack[-1] = (node, floor, rest)
                stack.append((first, first["at"] + 1, []))
                continue
            # Nothing from here gets further: back to the last point that has another run.
            while stack:
                node, floor, rest = stack.pop()
                if rest:
                    stack.append((node, floor, rest[1:]))
                    stack.append((rest[0], rest[0]["at"] + 1, []))
                    break
        raise Stuck(self.stuck_report(self.best))

    def expand(self, node, floor, seen):
        """Runs from a few moments before the node's trouble; the ones that get further, best
        first."""
        base = node["score"]
        found = []
        # A wave is one or more (actions, offsets) tried as one batch.
        waves = [[wave] for wave in self.waves]
        if self.fight_from is not None and node["reach_x"] >= self.fight_from:
            # Near the boss, the whole fights from afar and fending it off are weighed together.
            # A boss that comes to him is met as it comes: a volley from afar would only spend
            # the bullets its health needs.
            fend = [FEND_WAVE, FEND_SPREAD_WAVE]
            near = fend if self.boss in COMING_BOSSES else [LONG_VOLLEY_WAVE] + fend
            waves = [near] + waves
        for wave in waves:
            tasks = []
            for actions, offsets in wave:
                if offsets is None:
                    spread = list(range(floor, node["trouble"] + 1, SPREAD_EVERY))[-SPREAD_MAX:]
                    offsets = [node["trouble"] - at for at in spread]
                for off in offsets:
                    at = max(floor, node["trouble"] - off)
                    for a in actions:
                        if (at, a, id_of(node)) in seen:
                            continue
                        seen.add((at, a, id_of(node)))
                        tasks.append(self.task(node["inputs"], at, a))
            if not tasks:
                continue
            results = self.batch(tasks)
            better = [r for r in results if r["outcome"] == "finished" or r["score"] > base + 0.3]
            found += better
            if any(r["outcome"] == "finished" or r["score"] > base + 1.0 for r in better):
                break
        found.sort(key=rank, reverse=True)
        return found

    def stuck_report(self, r):
        x, y = r["x"], r["y"]
        what = {"fell": "he falls", "died": "he dies", "hurt": "he gets hurt",
                "blocked": "he cannot get further", "open": "he runs out of search",
                "flag": r["cause"], "finished": "finished"}[r["outcome"]]
        details = []
        L = self.level_file
        # A boss level ends when the boss dies: it needs no flag or castle.
        if L and not L.of(*BOSS_CLASSES):
            if not L.of("GameFinishCastle"):
                details.append("the level has no castle (no object of class GameFinishCastle)")
            if not L.of("GameFinishFlag"):
                details.append("the level has no flag (no object of class GameFinishFlag)")
        if L:
            feet = y - 1
            if r["outcome"] in ("fell", "blocked", "open"):
                gap = L.describe_gap(x)
                if gap and r["outcome"] == "fell":
                    a, b = gap
                    details.append(f"the ground stops at x={a} and goes on at x={b} "
                                   f"({b - a} units of gap)")
                wall = L.wall_ahead(x, feet) if r["outcome"] == "blocked" else None
                if wall:
                    wx, top, slidable = wall
                    details.append(f"a wall at x={wx:g} rises to y={top:g}, {top - feet:g} above "
                                   "his feet" + ("" if slidable else
                                                 ", too smooth to slide on and jump off"))
            if r["outcome"] in ("hurt", "died"):
                things = L.things_near(r["last"]["x"], r["last"]["y"])
                if things:
                    t = things[0]
                    named = f" \"{t['name']}\"" if t["name"] else ""
                    details.append(f"by a {t['cls']}{named} placed at x={t['x']:g}")
            if r["last"].get("bossHealth"):
                details.append(f"the boss has {r['last']['bossHealth']:g} health left")
        text = (f"stuck: furthest x = {x:.1f} (standing at y = {y - 1:.1f}); from there {what}")
        if details:
            text += ": " + "; ".join(details)
        return text + f" ({self.runs} runs)"


def id_of(node):
    return node["serial"]


def rank(r):
    return (r["outcome"] == "finished", r["score"], -r["end"] if r["outcome"] == "finished" else 0)


def finalize(binary, mods, inputs, path):
    """Writes the inputs as a replay file and checks that it finishes the level on its own."""
    game_driver.write_replay(path, inputs)
    return verify(binary, mods, path)


def verify(binary, mods, path, limit_frames=None):
    """Replays a replay file in a fresh game and reports how the level went: finished or not,
    time, golds, score, stars reached, revives used."""
    inputs = game_driver.read_replay(path)
    last = max((f for f, _ in inputs), default=0)
    limit = limit_frames or last + CASTLE_WAIT + 120
    result = {"finished": False, "time": None, "golds": 0, "score": 0, "stars": 0, "revives": 0,
              "x": 0.0, "state": None}
    with Game(binary, mods, replay=path) as game:
        game.step_to(game_driver.PLAY_FRAME)
        while game.frame < limit:
            s = game.step_and_look(PROBE_EVERY)
            result.update(x=s["x"], state=s["gameState"],
                          revives=(s["costReviveTimes"] or 0) + (s["videoReviveTimes"] or 0))
            if s["gameState"] == "Finish" and not s["isPlaying"]:
                result.update(finished=True,
                              time=round((s["frame"] - game_driver.PLAY_FRAME) / 60, 2),
                              score=s["currentGameScores"],
                              stars=game_driver.stars(s["currentGameScores"] or 0,
                                                      s["currentGameTotalScores"] or 0))
                break
            # The golds of this level: counted before the castle changes them into coins.
            result["golds"] = s["totalGolds"]
            if s["gameState"] == "Dead":
                break
    return result
