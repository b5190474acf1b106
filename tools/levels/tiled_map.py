"""A small model of a Bramblix level and its Tiled 1.8 writer.

A level is drawn on a grid of square tiles (1 tile = 1 world unit, 128 px). Positions here are
world units with y up from the map's bottom edge, as the game reads them; the writer turns them
into Tiled's pixels (y down from the top). The terrain is a height per column (0: a pit) drawn
with the world 1 tileset, whose collision shapes give the game its colliders, plus one-way
planks; everything else is an object whose class names a template of the game.

Files are written as Tiled 1.8 writes them: keys sorted, every layer with "opacity" and
"visible", object ids unique and below "nextobjectid", tile data as CSV.
"""

import json
import math
import re

TILE_PX = 128
TILESET = "../../Art/Tiles/World1.tsj"


def tileset_of(world):
    """The tileset of world W, as a level file in assets/Levels/<folder>/ names it. Every world's
    tileset has world 1's tile layout, so the tile ids below hold for all of them."""
    return f"../../Art/Tiles/World{world}.tsj"

# Tile ids of the world 1 tileset (gid = id + 1).
T = {
    "ground_top_left": 0, "ground_top": 1, "ground_top_right": 2, "ground_left": 3,
    "ground_fill": 4, "ground_right": 5, "column_top": 9, "column": 10, "island": 12,
    "slope45_up": 13, "slope45_down": 14, "plank_left": 19, "plank_mid": 20, "plank_right": 21,
    "wall_top": 22, "wall": 23, "wall_fill": 24, "water_top": 25, "water": 26,
    "grass_tuft": 27, "flowers": 28, "bush": 29, "bramble": 30, "mushroom": 31, "rock": 32,
    "sign": 33, "fence": 34, "spikes": 35,
}


def gid(name):
    return T[name] + 1


def _num(v):
    """Whole numbers as ints (Tiled writes 128, not 128.0)."""
    if isinstance(v, float) and v.is_integer():
        return int(v)
    return v


def _prop(name, value):
    if isinstance(value, bool):
        kind = "bool"
    elif isinstance(value, int):
        kind = "int"
    elif isinstance(value, float):
        kind = "float"
    elif isinstance(value, ObjectRef):
        kind, value = "object", value.id
    else:
        kind = "string"
    return {"name": name, "type": kind, "value": _num(value)}


class ObjectRef:
    def __init__(self, object_id):
        self.id = object_id


class Level:
    def __init__(self, name, width, height):
        self.name = name
        self.width = width
        self.height = height
        self.top = [0] * width            # ground height per column; 0 is a pit
        self.planks = []                  # (x, y, length): one-way planks, top at y
        self.slopes = []                  # (x, y, "up"|"down"): 45 degree slope on cell (x, y)
        self.decor = {}                   # (x, y) -> tile name
        self.objects = []
        self.terrain = []                 # extra collider rectangles, as objects
        self.properties = {}
        self.tileset = TILESET            # the tileset the map draws with (tileset_of(world))
        self._next_id = 1

    # Terrain ---------------------------------------------------------------------------------
    def ground(self, x0, x1, top):
        for x in range(x0, x1):
            self.top[x] = top

    def pit(self, x0, x1):
        self.ground(x0, x1, 0)

    def plank(self, x, y, length):
        self.planks.append((x, y, length))

    def slope(self, x, y, direction):
        self.slopes.append((x, y, direction))

    def solid(self, x, y, w, h, tag="Untagged"):
        """A collider rectangle of the "Terrain" layer (bottom-left corner and size)."""
        self.terrain.append({"id": self._take_id(), "type": "", "name": "", "x": x, "y": y,
                             "w": w, "h": h, "point": False, "props": {"tag": tag}})

    def deco(self, x, name, y=None):
        self.decor[(x, self.top[x] if y is None else y)] = name

    # Objects ---------------------------------------------------------------------------------
    def _take_id(self):
        self._next_id += 1
        return self._next_id - 1

    def _add(self, cls, x, y, name="", w=0, h=0, point=True, **props):
        o = {"id": self._take_id(), "type": cls, "name": name, "x": x, "y": y, "w": w, "h": h,
             "point": point, "props": props}
        self.objects.append(o)
        return ObjectRef(o["id"])

    def point(self, cls, x, y, name="", **props):
        return self._add(cls, x, y, name, **props)

    def rect(self, cls, x, y, w, h, name="", **props):
        """A rectangle by its bottom-left corner and size (world units)."""
        return self._add(cls, x, y, name, w, h, point=False, **props)

    def gold_arc(self, x0, x1, y, height, count):
        """Golds along a jump's arc from (x0, y) to (x1, y) rising `height` in the middle."""
        for i in range(count):
            t = i / (count - 1) if count > 1 else 0.5
            x = x0 + (x1 - x0) * t
            self.point("Gold", round(x, 2), round(y + 4 * height * t * (1 - t), 2))

    def gold_row(self, x0, y, count, step=1.0):
        for i in range(count):
            self.point("Gold", x0 + i * step, y)

    # Writing ---------------------------------------------------------------------------------
    def _tile_layer(self, layer_id, name, cells):
        data = [0] * (self.width * self.height)
        for (x, y), tile in cells.items():
            if 0 <= x < self.width and 0 <= y < self.height:
                data[(self.height - 1 - y) * self.width + x] = gid(tile)
        return {"data": data, "height": self.height, "id": layer_id, "name": name,
                "opacity": 1, "type": "tilelayer", "visible": True, "width": self.width,
                "x": 0, "y": 0}

    def _ground_cells(self):
        cells = {}
        top = self.top
        w = self.width

        def height(x):
            return top[x] if 0 <= x < w else 0

        for x in range(w):
            t = top[x]
            for y in range(t):
                left_open = height(x - 1) <= y
                right_open = height(x + 1) <= y
                if y == t - 1:
                    if left_open and right_open:
                        tile = "column_top" if t > 1 else "island"
                    elif left_open:
                        tile = "ground_top_left"
                    elif right_open:
                        tile = "ground_top_right"
                    else:
                        tile = "ground_top"
                else:
                    if left_open and right_open:
                        tile = "column"
                    elif left_open:
                        tile = "ground_left"
                    elif right_open:
                        tile = "ground_right"
                    else:
                        tile = "ground_fill"
                cells[(x, y)] = tile
        for x, y, length in self.planks:
            for i in range(length):
                cells[(x + i, y - 1)] = ("plank_left" if i == 0 else
                                         "plank_right" if i == length - 1 else "plank_mid")
        for x, y, direction in self.slopes:
            cells[(x, y)] = "slope45_up" if direction == "up" else "slope45_down"
        return cells

    def _object_json(self, o):
        x_px = o["x"] * TILE_PX
        y_px = (self.height - o["y"] - o["h"]) * TILE_PX  # Tiled's y is the top edge
        j = {"height": _num(o["h"] * TILE_PX), "id": o["id"], "name": o["name"], "rotation": 0,
             "type": o["type"], "visible": True, "width": _num(o["w"] * TILE_PX),
             "x": _num(round(x_px, 3)), "y": _num(round(y_px, 3))}
        if o["point"]:
            j["point"] = True
        if o["props"]:
            j["properties"] = sorted((_prop(k, v) for k, v in o["props"].items()),
                                     key=lambda p: p["name"])
        return j

    def to_json(self):
        layer_id = 1
        layers = []
        layers.append(self._tile_layer(layer_id, "Decor", dict(self.decor)))
        layer_id += 1
        layers.append(self._tile_layer(layer_id, "Ground", self._ground_cells()))
        layer_id += 1
        terrain_objects = [self._object_json(o) for o in self.terrain]
        layers.append({"draworder": "topdown", "id": layer_id, "name": "Terrain",
                       "objects": terrain_objects, "opacity": 1, "type": "objectgroup",
                       "visible": True, "x": 0, "y": 0})
        layer_id += 1
        layers.append({"draworder": "topdown", "id": layer_id, "name": "Objects",
                       "objects": [self._object_json(o) for o in self.objects], "opacity": 1,
                       "type": "objectgroup", "visible": True, "x": 0, "y": 0})
        layer_id += 1
        return {
            "compressionlevel": -1, "height": self.height, "infinite": False, "layers": layers,
            "nextlayerid": layer_id, "nextobjectid": self._next_id, "orientation": "orthogonal",
            "properties": sorted((_prop(k, v) for k, v in self.properties.items()),
                                 key=lambda p: p["name"]),
            "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE_PX,
            "tilesets": [{"firstgid": 1, "source": self.tileset}], "tilewidth": TILE_PX,
            "type": "map", "version": "1.8", "width": self.width,
        }

    def dumps(self):
        text = json.dumps(self.to_json(), indent=1, sort_keys=True)
        # Tiled keeps tile data on one line per layer.
        return re.sub(r"\[\s*((?:-?\d+,\s*)*-?\d+)\s*\]",
                      lambda m: "[" + ", ".join(re.split(r",\s*", m.group(1))) + "]", text) + "\n"


# Checks --------------------------------------------------------------------------------------

# What the player can do (the game's tuning): a ground jump rises 3 units in 0.5 s, an air jump
# adds 1 more; he runs 4 units a second.
JUMP_HEIGHT = 3.0
RUN_SPEED = 4.0
AIR_TIME = 1.0  # seconds of a ground jump back to the same height


def check_main_path(level, max_gap=4, max_step=3):
    """The ground can be crossed by running and jumping: no pit wider than max_gap and no step
    up higher than max_step (3 wants the air jump; springs and planks are extras). The closing
    walls at both ends are not steps. Returns the problems."""
    problems = []
    top = level.top
    x = 1
    while x < level.width - 2:
        if top[x] == 0:
            start = x
            while x < level.width and top[x] == 0:
                x += 1
            if x - start > max_gap:
                problems.append(f"{level.name}: pit at x={start} is {x - start} wide")
            if x < level.width and start > 0 and top[x] - top[start - 1] > max_step:
                problems.append(f"{level.name}: the far side of the pit at x={start} is too high")
            continue
        if top[x + 1] and top[x + 1] - top[x] > max_step:
            problems.append(f"{level.name}: step at x={x + 1} rises {top[x + 1] - top[x]}")
        x += 1
    return problems
