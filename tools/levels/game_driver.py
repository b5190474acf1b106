"""The real game, headless, played through its automation driver (JSON lines on stdin/stdout).

Shared by the level solver (tools/levels/solve) and the replay check (replay_levels.py). Every
run is deterministic: a fixed seed, a fixed local clock and an empty save folder of its own.

A run's inputs are a list of (frame, request): the request is sent when the game has run that
many frames, exactly as a recording made with --record keeps it, so the list is written as a
replay file line for line ({"frame": N, "request": {...}}) and replays to the same result.
"""

import json
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")

SEED = 1
CLOCK = "2026-06-01T10:00:00"
SETUP_FRAME = 5         # the home scene has settled
START_PANEL_FRAME = 35  # the game scene is up, with its start panel
PLAY_FRAME = 67         # the panel has gone: play starts


def default_binary():
    for preset in ("dev", "release", "asan"):
        path = os.path.join(ROOT, "build", preset, "bramblix")
        if os.path.exists(path):
            return path
    return os.path.join(ROOT, "build", "dev", "bramblix")


def setup_inputs(world, level, challenge=False):
    """What a player does to start world W, level L: choose it, open the game scene and tap the
    start panel (the level screen's buttons do the same two things). With `challenge`, the two
    numbers are a day of the week and a stage of that day's daily challenge."""
    gm = {"op": "set", "component": "GameManager"}
    if challenge:
        chosen = [(SETUP_FRAME, dict(gm, field="challengeWeekday", value=world)),
                  (SETUP_FRAME, dict(gm, field="dailyChallengeStage", value=level))]
    else:
        chosen = [(SETUP_FRAME, dict(gm, field="selectedWorld", value=world)),
                  (SETUP_FRAME, dict(gm, field="selectedLevel", value=level))]
    return chosen + [
            (SETUP_FRAME, {"op": "load_scene", "name": "Game"}),
            (START_PANEL_FRAME, {"op": "call", "component": "GameMenuManager",
                                 "method": "ClickToPlay"})]


def key(name, state):
    return {"op": "key", "key": name, "state": state}


def write_replay(path, inputs):
    with open(path, "w", encoding="utf-8") as fh:
        for frame, request in inputs:
            fh.write(json.dumps({"frame": frame, "request": request}, sort_keys=True) + "\n")


def read_replay(path):
    inputs = []
    with open(path, encoding="utf-8") as fh:
        for number, line in enumerate(fh, 1):
            if not line.strip():
                continue
            entry = json.loads(line)
            if "request" not in entry or "frame" not in entry:
                raise ValueError(f"{path}:{number}: not a recorded request")
            inputs.append((int(entry["frame"]), entry["request"]))
    return inputs


class GameError(RuntimeError):
    pass


class Game:
    """One headless game process. `mods` are folders laid out like assets/ in front of it;
    `replay` a replay file it feeds itself as the frames go by."""

    def __init__(self, binary, mods=(), replay=None, log=None):
        self.data_dir = tempfile.mkdtemp(prefix="bramblix-run-")
        args = [binary, "--headless", "--driver", "--data-dir", self.data_dir, "--seed", str(SEED),
                "--clock", CLOCK, "--assets", ASSETS, "--log-level", "warn" if log else "error"]
        for mod in mods:
            args += ["--mod", mod]
        if replay:
            args += ["--replay", replay]
        # The game's log (stderr) goes to `log`, an open file, when given.
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=log or subprocess.DEVNULL, text=True,
                                        bufsize=1 << 16)
        self.frame = 0

    def ask_many(self, requests):
        """Sends the requests at once and reads their answers (one line each)."""
        try:
            self.process.stdin.write("".join(json.dumps(r) + "\n" for r in requests))
            self.process.stdin.flush()
            answers = [json.loads(self.process.stdout.readline()) for _ in requests]
        except (BrokenPipeError, json.JSONDecodeError, ValueError) as e:
            raise GameError(f"the game stopped answering ({e})") from e
        for request, answer in zip(requests, answers):
            if request.get("op") == "step" and answer.get("ok"):
                self.frame = answer["frame"]
        return answers

    def ask(self, request):
        answer = self.ask_many([request])[0]
        if not answer.get("ok"):
            raise GameError(f"{request} -> {answer.get('error')}")
        return answer

    def step_to(self, frame):
        if frame > self.frame:
            self.ask({"op": "step", "frames": frame - self.frame})

    PROBE = [("GamePlayer", "Player", "position"), ("GamePlayer", "Player", "velocity"),
             ("GamePlayer", "Player", "isPlaying"), ("GamePlayer", "Player", "health"),
             ("GamePlayer", "Player", "wallSliding"), ("GameManager", None, "gameState"),
             ("GameManager", None, "showUserGuide"), ("GameManager", None, "totalGolds"),
             ("GameManager", None, "currentGameScores"),
             ("GameManager", None, "currentGameTotalScores"),
             ("GameManager", None, "costReviveTimes"), ("GameManager", None, "videoReviveTimes"),
             ("MonkeyBoss", None, "health"), ("SkyBoss", None, "health"),
             ("StoneBoss", None, "health")]
    BOSSES = ("MonkeyBoss", "SkyBoss", "StoneBoss")

    def step_and_look(self, frames):
        """Runs `frames` frames (0: none), then reads the player and the game's state."""
        requests = [{"op": "step", "frames": frames}] if frames > 0 else []
        for component, path, field in self.PROBE:
            r = {"op": "get", "component": component, "field": field}
            if path:
                r["path"] = path
            requests.append(r)
        answers = self.ask_many(requests)[len(requests) - len(self.PROBE):]
        state = {}
        bosses = []
        for (component, _, field), answer in zip(self.PROBE, answers):
            value = answer.get("value") if answer.get("ok") else None
            if component in self.BOSSES:
                if value is not None:
                    bosses.append(value)
                continue
            state[field] = value
        # The health left to the level's bosses (None in a level without one).
        state["bossHealth"] = sum(bosses) if bosses else None
        pos = state["position"] or [0, 0, 0]
        vel = state["velocity"] or [0, 0, 0]
        state.update(frame=self.frame, x=pos[0], y=pos[1], vx=vel[0], vy=vel[1],
                     grounded=abs(vel[1]) < 1e-4 and bool(state["isPlaying"]))
        return state

    def close(self):
        try:
            self.process.stdin.close()
        except OSError:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.data_dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def stars(scored, total):
    """The win dialog's stars: more than 20, 40 and 70 % of the level's points."""
    if scored > 0.7 * total:
        return 3
    if scored > 0.4 * total:
        return 2
    if scored > 0.2 * total:
        return 1
    return 0


def level_path(world, level, challenge=False):
    """The resource path of world W, level L (or of day D's challenge stage S)."""
    return f"Levels/Challenge/{world}_{level}" if challenge else \
        f"Levels/World{world}/{world}_{level}"


def level_problems(binary, mods, world, level, challenge=False):
    """What the game logs as wrong with the level while it opens it (errors and warnings)."""
    path = level_path(world, level, challenge)
    with tempfile.TemporaryFile("w+") as log:
        with Game(binary, mods, log=log) as game:
            for frame, request in setup_inputs(world, level, challenge):
                game.step_to(frame)
                game.ask(request)
            game.step_to(PLAY_FRAME)
        log.seek(0)
        lines = log.read().splitlines()
    return [line for line in lines if ("ERROR" in line or "WARN" in line) and
            (path in line or "level" in line.lower())]
