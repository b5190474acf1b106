"""World 1 (Bramble Meadow) terrain as a Tiled tileset: 128 px tiles (1 unit) with collision.

Solid tiles carry tag "Ground" on layer "Platform" (the player may wall-slide on them);
one-way planks carry tag "Through". The visible surface starts at the top of the collider:
the dark outline line is the very top row of a ground tile, so feet meet the drawn edge.
Slopes: 45 degrees (1 in 1) and 26.57 degrees (1 in 2, two tiles per rise), both directions.
Every edge pattern repeats every 64 px, so neighbouring tiles join without seams.
The module is the world 1 painter of the layout every world shares (art/tile_layout.py).
"""

import math
import sys

import palette as P
import tile_layout
import svgkit as K
from svgkit import Drawing

W = P.WORLDS[1]
T = 128
OW = 6.0
NAME = "Tiles/World1"


def _pebbles(d, seed, ys=None):
    """Pebbles and specks on the dirt, kept off the tile edges; ys(x) gives the surface."""
    rnd = (seed * 7919 + 104729) % 9973
    spots = []
    for k in range(7):
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        x = 14 + (rnd % 100)
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        y = 16 + (rnd % 98)
        spots.append((x, y, 3 + k % 3 * 2))
    for x, y, r in spots:
        if ys is not None and y < ys(x) + 50:
            continue
        d.fill(K.ellipse(x, y, r * 1.4, r), W["dirt"][1])
        d.fill(K.ellipse(x - r * 0.4, y - r * 0.35, r * 0.5, r * 0.35), W["dirt_dots"])


def ground(seed, ysl=0.0, ysr=0.0, left=False, right=False, bottom=False, top=True):
    """A dirt tile whose top surface runs straight from (0, ysl) to (128, ysr)."""
    d = Drawing("tg")
    dirt, dirts = W["dirt"]
    grass, grasss = W["grass"]

    def ys(x):
        return ysl + (ysr - ysl) * x / T

    body = K.poly([(0, ysl), (T, ysr), (T, T), (0, T)]) if top else K.poly(
        [(0, 0), (T, 0), (T, T), (0, T)])
    d.fill(body, dirt)
    _pebbles(d, seed, ys if top else None)
    if top:
        n = 32
        xs = [T * i / n for i in range(n + 1)]
        # grass band: outline (7 px) then grass with a scalloped lower edge (period 64)
        wave = [(x, ys(x) + 34 + 7 * math.cos(2 * math.pi * x / 64)) for x in xs]
        band = [(x, ys(x)) for x in xs] + list(reversed(wave))
        d.fill(K.poly(band), grasss)
        wave2 = [(x, ys(x) + 24 + 6 * math.cos(2 * math.pi * x / 64)) for x in xs]
        d.fill(K.poly([(x, ys(x)) for x in xs] + list(reversed(wave2))), grass)
        d.stroke(K.polyline(wave), K.mix(grasss, P.OUTLINE, 0.55), 3.5)
        # highlight blades along the surface
        for x0 in (10, 42, 74, 106):
            y0 = ys(x0) + 11
            d.stroke(f"M{K.f(x0)},{K.f(y0 + 6)}L{K.f(x0 + 4)},{K.f(y0)}", "#b8f08a", 3.5)
        d.fill(K.poly([(0, ysl - 1), (T, ysr - 1), (T, ysr + OW), (0, ysl + OW)]), P.OUTLINE)
    if left:
        d.fill(K.rrect(0, ysl if top else 0, OW, T, 0), P.OUTLINE)
    if right:
        d.fill(K.rrect(T - OW, ysr if top else 0, OW, T, 0), P.OUTLINE)
    if bottom:
        d.fill(K.rrect(0, T - OW, T, OW, 0), P.OUTLINE)
        d.fill(K.rrect(0, T - OW - 10, T, 10, 0), dirts)
    return d


def plank(kind):
    d = Drawing("tp")
    wood, woods = W["wood"]
    x0 = 10 if kind == "left" else 0
    x1 = T - 10 if kind == "right" else T
    d.shape(K.rrect(x0 - (20 if kind != "left" else 0), 2, (x1 - x0) + (20 if kind != "left"
                                                                         else 0) +
                    (20 if kind != "right" else 0), 30, 8 if kind != "mid" else 0), wood, woods,
            depth=6, ow=OW)
    for x in (32, 96):
        if x0 < x < x1:
            d.stroke(f"M{x},8V28", woods, 4)
    d.fill(K.rrect(x0 + 4, 8, x1 - x0 - 8, 5, 2), "#ffffff", opacity=0.3)
    # rope posts at the ends
    if kind in ("left", "right"):
        px = 22 if kind == "left" else T - 22
        d.shape(K.rrect(px - 8, 30, 16, 40, 4), woods, None, ow=5)
    else:
        d.stroke("M0,44 Q64,62 128,44", P.C["cream"][1], 5)
    return d


def wall(kind):
    d = Drawing("tw")
    st, sts = W["stone"]
    d.fill(K.poly([(0, 0), (T, 0), (T, T), (0, T)]), st)
    mortar = K.mix(sts, P.OUTLINE, 0.3)
    for r in range(4):
        y = r * 32
        d.stroke(f"M0,{y}H{T}", mortar, 4)
        off = 0 if r % 2 == 0 else 32
        for x in (off, off + 64):
            d.stroke(f"M{x},{y}V{y + 32}", mortar, 4)
        # bevel shade at each brick's lower edge
        d.fill(K.rrect(0, y + 24, T, 6, 0), sts, opacity=0.6)
    if kind in ("top", "single"):
        g, gs = W["grass"]
        d.fill(K.rrect(0, 0, T, OW, 0), P.OUTLINE)
        d.fill(K.blob([(0, 6), (T, 6), (T, 18), (96, 26), (64, 20), (32, 28), (0, 18)], 0.6), g)
    if kind != "fill":
        d.fill(K.rrect(0, 0, OW, T, 0), P.OUTLINE)
        d.fill(K.rrect(T - OW, 0, OW, T, 0), P.OUTLINE)
    return d


def water(top):
    d = Drawing("tw")
    c, cs = W["water"]
    if top:
        n = 32
        xs = [T * i / n for i in range(n + 1)]
        wave = [(x, 24 + 6 * math.sin(2 * math.pi * x / 64)) for x in xs]
        d.fill(K.poly(wave + [(T, T), (0, T)]), c, opacity=0.88)
        d.stroke(K.polyline(wave), "#ffffff", 6)
        d.stroke(K.polyline([(x, y + 26) for x, y in wave]), cs, 5, opacity=0.7)
    else:
        d.fill(K.poly([(0, 0), (T, 0), (T, T), (0, T)]), c, opacity=0.88)
        for (x, y) in ((30, 40), (90, 90)):
            d.stroke(f"M{x - 14},{y}Q{x},{y - 8} {x + 14},{y}", cs, 5, opacity=0.7)
    return d


def deco(kind):
    d = Drawing("td")
    g, gs = W["grass"]
    if kind == "grass_tuft":
        for k, (x, h, a) in enumerate(((40, 46, -14), (58, 62, -4), (74, 54, 8), (90, 40, 18))):
            tip = (x + math.sin(math.radians(a)) * h, T - h)
            d.shape(K.blob([(x - 9, T), tip, (x + 9, T)], 0.5), g if k % 2 else gs, None, ow=5)
    elif kind == "flowers":
        for (x, h, col) in ((40, 50, W["accent"][0]), (66, 70, W["accent"][1]), (90, 44,
                                                                                  "#ffffff")):
            d.limb([(x, T), (x + 2, T - h)], gs, 5, ow=4)
            for k in range(5):
                a = math.radians(k * 72)
                d.shape(K.circle(x + 2 + math.cos(a) * 9, T - h + math.sin(a) * 9, 7), col,
                        None, ow=3.5)
            d.shape(K.circle(x + 2, T - h, 6), P.C["yellow"][0], None, ow=3)
    elif kind == "bush":
        d.shape(K.blob([(6, T), (4, 92), (24, 64), (54, 54), (84, 60), (112, 78), (124, 104),
                        (122, T)], 1.0), W["near"][0], W["near"][1], depth=10, ow=OW)
        d.fill(K.ellipse(40, 76, 10, 6), "#ffffff", opacity=0.25)
    elif kind == "bramble":
        d.shape(K.blob([(10, T), (8, 96), (30, 70), (64, 60), (98, 70), (120, 96), (118, T)],
                       1.0), W["near"][0], W["near"][1], depth=10, ow=OW)
        for (x, y) in ((34, 88), (60, 76), (86, 92), (100, 108), (48, 108)):
            for (dx, dy) in ((0, 0), (5, 3), (-4, 4), (1, 7)):
                d.fill(K.circle(x + dx, y + dy, 4.2), "#7a2a6a")
            d.stroke(K.circle(x + 1, y + 3.5, 8.5), P.OUTLINE, 3)
            d.fill(K.circle(x - 1, y, 1.6), "#ffffff")
    elif kind == "mushroom":
        d.shape(K.rrect(52, 84, 24, 44, 8), P.C["cream"][0], P.C["cream"][1], depth=4, ow=5)
        d.shape("M28,90 Q30,46 64,44 Q98,46 100,90 Z", P.C["red"][0], P.C["red"][1], depth=7,
                ow=5)
        for (x, y, r) in ((50, 64, 6), (74, 58, 7), (88, 76, 5)):
            d.fill(K.circle(x, y, r), "#ffffff")
    elif kind == "rock":
        d.shape(K.blob([(20, T), (24, 100), (50, 80), (86, 84), (108, 104), (110, T)], 1.0),
                W["stone"][0], W["stone"][1], depth=8, ow=OW)
        d.fill(K.ellipse(50, 96, 8, 5), "#ffffff", opacity=0.35)
    elif kind == "sign":
        wood, woods = W["wood"]
        d.shape(K.rrect(58, 60, 14, 68, 4), woods, None, ow=5)
        d.shape(K.poly([(16, 34), (96, 34), (118, 56), (96, 78), (16, 78)]), wood, woods,
                depth=5, ow=5)
        d.stroke("M34,56 H84 M70,44 L86,56 L70,68", P.OUTLINE, 7)
    elif kind == "fence":
        wood, woods = W["wood"]
        for y in (70, 100):
            d.shape(K.rrect(-8, y, T + 16, 12, 0), wood, woods, depth=3, ow=5)
        for x in (32, 96):
            d.shape(K.poly([(x - 12, T), (x - 12, 54), (x, 42), (x + 12, 54), (x + 12, T)]), wood,
                    woods, depth=4, ow=5)
    elif kind == "spikes":
        for k in range(2):
            x0 = k * 64
            d.shape(K.poly([(x0 + 6, T - 6), (x0 + 32, T - 62), (x0 + 58, T - 6)]),
                    P.C["silver"][0], P.C["silver"][1], depth=7, ow=5)
        d.shape(K.rrect(0, T - 16, T, 14, 5), P.C["grey"][0], P.C["grey"][1], ow=5)
    return d


def register(reg):
    tile_layout.register_tileset(reg, NAME, sys.modules[__name__])
