"""The one terrain tile layout every world's tileset shares.

A level made with one world's tileset works with any other's by swapping the tileset source:
tile ids, names, collision shapes, tags, layers and properties are the same in every world;
only the pictures change. A world's look is a painter with five drawing methods:

  ground(seed, ysl=0, ysr=0, left=False, right=False, bottom=False, top=True)
      earth whose top surface runs straight from (0, ysl) to (128, ysr); `left`, `right` and
      `bottom` draw the outline of an exposed side; top=False is earth with no surface
  plank(kind)    a one-way plank, kind "left", "mid" or "right"
  wall(kind)     a wall block, kind "top", "mid" or "fill"
  water(top)     water (looks only: the level puts a kill zone there), top=True is its surface
  deco(kind)     a decoration without collision, one of DECORATIONS

Every picture keeps the contract of the world 1 tiles: the dark outline line of a surface is
the very top row of the collider, and edge patterns repeat every 64 px so tiles join.
"""

from pipeline import TileDef

T = 128

SOLID = {"tag": "Ground", "layer": "Platform"}
THROUGH = {"tag": "Through", "layer": "Platform"}
FULL = [("rect", 0, 0, T, T)]

DECORATIONS = ("grass_tuft", "flowers", "bush", "bramble", "mushroom", "rock", "sign", "fence",
               "spikes")

_S45 = dict(SOLID, angle=45.0)
_S26 = dict(SOLID, angle=26.57)

# (tile name, painter method, its arguments, collision, properties), in tile id order
LAYOUT = [
    ("ground_top_left", "ground", dict(seed=1, left=True), FULL, SOLID),
    ("ground_top", "ground", dict(seed=2), FULL, SOLID),
    ("ground_top_right", "ground", dict(seed=3, right=True), FULL, SOLID),
    ("ground_left", "ground", dict(seed=4, left=True, top=False), FULL, SOLID),
    ("ground_fill", "ground", dict(seed=5, top=False), FULL, SOLID),
    ("ground_right", "ground", dict(seed=6, right=True, top=False), FULL, SOLID),
    ("ground_bottom_left", "ground", dict(seed=7, left=True, bottom=True, top=False), FULL,
     SOLID),
    ("ground_bottom", "ground", dict(seed=8, bottom=True, top=False), FULL, SOLID),
    ("ground_bottom_right", "ground", dict(seed=9, right=True, bottom=True, top=False), FULL,
     SOLID),
    ("ground_column_top", "ground", dict(seed=10, left=True, right=True), FULL, SOLID),
    ("ground_column", "ground", dict(seed=11, left=True, right=True, top=False), FULL, SOLID),
    ("ground_column_bottom", "ground",
     dict(seed=12, left=True, right=True, bottom=True, top=False), FULL, SOLID),
    ("ground_island", "ground", dict(seed=13, left=True, right=True, bottom=True), FULL, SOLID),
    # slopes: the collider follows the surface line
    ("slope45_up", "ground", dict(seed=14, ysl=T, ysr=0),
     [("poly", [(0, T), (T, 0), (T, T)])], _S45),
    ("slope45_down", "ground", dict(seed=15, ysl=0, ysr=T),
     [("poly", [(0, 0), (T, T), (0, T)])], _S45),
    ("slope26_up_low", "ground", dict(seed=16, ysl=T, ysr=T / 2),
     [("poly", [(0, T), (T, T / 2), (T, T)])], _S26),
    ("slope26_up_high", "ground", dict(seed=17, ysl=T / 2, ysr=0),
     [("poly", [(0, T / 2), (T, 0), (T, T), (0, T)])], _S26),
    ("slope26_down_high", "ground", dict(seed=18, ysl=0, ysr=T / 2),
     [("poly", [(0, 0), (T, T / 2), (T, T), (0, T)])], _S26),
    ("slope26_down_low", "ground", dict(seed=19, ysl=T / 2, ysr=T),
     [("poly", [(0, T / 2), (T, T), (0, T)])], _S26),
    # one-way planks
    ("plank_left", "plank", dict(kind="left"), [("rect", 8, 0, T - 8, 28)], THROUGH),
    ("plank_mid", "plank", dict(kind="mid"), [("rect", 0, 0, T, 28)], THROUGH),
    ("plank_right", "plank", dict(kind="right"), [("rect", 0, 0, T - 8, 28)], THROUGH),
    # walls
    ("wall_top", "wall", dict(kind="top"), FULL, SOLID),
    ("wall", "wall", dict(kind="mid"), FULL, SOLID),
    ("wall_fill", "wall", dict(kind="fill"), FULL, SOLID),
    # water
    ("water_top", "water", dict(top=True), None, None),
    ("water", "water", dict(top=False), None, None),
] + [(kind, "deco", dict(kind=kind), None, None) for kind in DECORATIONS]


def register_tileset(reg, name, painter):
    """Adds the tileset `name` ("Tiles/World2") drawn by `painter` in the shared layout."""
    ts = reg.tileset(name, columns=8)
    for tile, method, args, collision, props in LAYOUT:
        drawing = getattr(painter, method)(**args)
        ts.tiles.append(TileDef(tile, drawing.svg_body(), collision, dict(props or {})))
    return ts
