"""Reads a Bramblix level (a Tiled .tmj map) the way the game does: world units, y up from the
map's bottom edge, objects by class at their point, rectangle centre or tile centre.

Used by the solver (to name what stopped a run: a gap, a wall, a monster) and by the toolkit's
measures. Only the level file (and the tileset it names, for which tiles are solid) is read.
"""

import json
import os
import re

from game_driver import ASSETS

HAZARDS = {"FlameFire", "KillPlayerOnTouch", "FireBall", "FireEvil", "ChasingStone"}
MONSTERS = {"MonsterNormal", "MonsterSnail", "MonsterHedgepig", "BirdNormal", "MonsterSpider",
            "MonsterFish", "MonsterFishAttack", "MonsterTreeMoving", "AutoSpawn", "FireEvil"}


def _props(o):
    return {p["name"]: p.get("value") for p in o.get("properties", [])}


class LevelFile:
    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as fh:
            self.map = json.load(fh)
        m = self.map
        self.tile_w = float(m.get("tilewidth", 128))
        self.tile_h = float(m.get("tileheight", 128))
        self.width = int(m.get("width", 0))
        self.height = int(m.get("height", 0))
        self.properties = _props(m)
        self.objects = []     # dicts: cls, name, x, y (world units), w, h, props, id
        self.terrain = []     # (x0, y0, x1, y1, tag) solid rectangles, world units
        self.top = [0.0] * self.width   # highest solid tile top per column (0: none)
        self._read_layers(m.get("layers", []))

    # World units from Tiled's pixels.
    def wx(self, px):
        return float(px) / self.tile_w

    def wy(self, py):
        return self.height - float(py) / self.tile_h

    def _solid_gids(self):
        """Gids whose tileset entry has collision shapes, with their tag (when the tileset can be
        read); None when every drawn tile counts as solid."""
        solid = {}
        found = False
        for ts in self.map.get("tilesets", []):
            first = int(ts.get("firstgid", 1))
            data = ts
            if "source" in ts:
                data = None
                for base in (os.path.dirname(self.path), ASSETS):
                    candidate = os.path.normpath(os.path.join(base, ts["source"]))
                    if base == ASSETS:
                        rel = re.sub(r"^(\.\./)+", "", ts["source"])
                        candidate = os.path.join(ASSETS, rel)
                    if os.path.exists(candidate):
                        with open(candidate, encoding="utf-8") as fh:
                            data = json.load(fh)
                        break
            if not data:
                continue
            found = True
            for tile in data.get("tiles", []):
                if tile.get("objectgroup", {}).get("objects"):
                    tag = _props(tile).get("tag", "Ground")
                    solid[first + int(tile["id"])] = tag
        return solid if found else None

    def _read_layers(self, layers):
        solid = self._solid_gids()
        for layer in layers:
            kind = layer.get("type")
            if kind == "group":
                self._read_layers(layer.get("layers", []))
            elif kind == "tilelayer":
                data = layer.get("data", [])
                w = int(layer.get("width", self.width))
                for i, g in enumerate(data):
                    g = int(g) & 0x1FFFFFFF
                    if not g or (solid is not None and g not in solid):
                        continue
                    col, row = i % w, i // w
                    top = self.height - row
                    through = solid is not None and solid[g] == "Through"
                    if col < self.width and not through:
                        self.top[col] = max(self.top[col], top)
                    tag = solid[g] if solid is not None else "Ground"
                    self.terrain.append((col, top - 1, col + 1, top, tag))
            elif kind == "objectgroup":
                terrain_layer = layer.get("name") == "Terrain"
                for o in layer.get("objects", []):
                    cls = o.get("type") or o.get("class") or ""
                    x0, w = self.wx(o.get("x", 0)), self.wx(o.get("width", 0))
                    h = float(o.get("height", 0)) / self.tile_h
                    if o.get("point"):
                        x, y = x0, self.wy(o.get("y", 0))
                    elif "gid" in o:
                        x, y = x0 + w / 2, self.wy(o.get("y", 0)) + h / 2
                    else:
                        x, y = x0 + w / 2, self.wy(o.get("y", 0)) - h / 2
                    if terrain_layer or cls == "Ground":
                        tag = _props(o).get("tag", "Ground")
                        self.terrain.append((x0, y - h / 2, x0 + w, y + h / 2, tag))
                        continue
                    self.objects.append({"id": o.get("id"), "cls": cls, "name": o.get("name", ""),
                                         "x": x, "y": y, "w": w, "h": h, "props": _props(o)})

    def first(self, cls):
        for o in self.objects:
            if o["cls"] == cls:
                return o
        return None

    def of(self, *classes):
        return [o for o in self.objects if o["cls"] in classes]

    def ground_at(self, x):
        c = int(x)
        return self.top[c] if 0 <= c < self.width else 0.0

    def describe_gap(self, x):
        """The gap (columns without ground) at or just after x: (start, end) or None."""
        c = int(x)
        while c < self.width and self.top[c] > 0 and c < int(x) + 3:
            c += 1
        if c >= self.width or self.top[c] > 0:
            return None
        start = c
        while c < self.width and self.top[c] == 0:
            c += 1
        return start, c

    def wall_ahead(self, x, feet, reach=3.0):
        """The highest solid thing rising more than a unit above his feet within `reach` ahead:
        (x, top, slidable) or None. Only "Ground" walls can be slid on and jumped off."""
        best = None
        for x0, y0, x1, y1, tag in self.terrain:
            if tag == "Through" or x1 <= x or x0 > x + reach or y1 - feet < 1 or y0 > feet + 1:
                continue
            # The column of solid things that stands on this one's spot.
            top, grown = y1, True
            while grown:
                grown = False
                for a0, b0, a1, b1, t in self.terrain:
                    if t != "Through" and a0 < x1 and a1 > x0 and b0 <= top + 1e-6 and b1 > top:
                        top, grown = b1, True
            if best is None or top > best[1]:
                best = (x0, top, tag == "Ground")
        return best

    def things_near(self, x, y, reach=2.5):
        near = [o for o in self.objects if (o["cls"] in MONSTERS or o["cls"] in HAZARDS)
                and abs(o["x"] - x) < reach + o["w"] / 2 and abs(o["y"] - y) < 6]
        near.sort(key=lambda o: abs(o["x"] - x))
        return near


def world_and_level(path):
    """(world, level) from a file named W_L.tmj, else None."""
    m = re.fullmatch(r"(\d+)_(\d+)\.tmj", os.path.basename(path))
    return (int(m.group(1)), int(m.group(2))) if m else None
