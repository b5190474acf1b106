"""World 3 (Frostcap Peaks) terrain: a puffy snow cap with icicles over frozen blue rock, ice
brick walls, snowy ice-slab planks, half-frozen water, pines, holly, a snowman and ice shards.
Same tiles, ids and collision as every world (art/tile_layout.py)."""

import math

import palette as P
import svgkit as K
import tile_layout
from svgkit import Drawing
from terrain_painter import OW, T, Painter, rand

NAME = "Tiles/World3"

SNOW = ("#f4fbff", "#c9dcf0")
ICE = P.C["ice"]


class Frost(Painter):
    prefix = "f3"

    def earth(self, d, seed, ys):
        dirt, dirts = self.W["dirt"]
        nxt = rand(seed)
        # frozen rock: pale crystal glints and dark cracks
        for k in range(7):
            x, y = 14 + nxt() * 100, 14 + nxt() * 100
            if ys is not None and y < ys(x) + 48:
                continue
            if k % 2 == 0:
                s = 5 + k % 3 * 1.5
                d.fill(K.poly([(x, y - s * 1.5), (x + s, y), (x, y + s * 1.5), (x - s, y)]),
                       "#d8ecff")
            else:
                d.fill(K.ellipse(x, y, 6, 4), dirts)
                d.fill(K.ellipse(x - 2, y - 1.5, 2.5, 1.5), self.W["dirt_dots"])
        del dirt

    def surface(self, d, ys):
        snow, snows = SNOW
        # thick rounded snow with bumps every 32 px and icicles every 64 px
        edge = self.wave(ys, 38, 5, period=32)
        for x0 in (20, 84):
            y0 = ys(x0) + 38
            d.shape(K.poly([(x0 - 7, y0 - 4), (x0 + 7, y0 - 4), (x0 + 1, y0 + 20)]), ICE[0],
                    ICE[1], depth=3, ow=3.5)
        d.fill(K.poly([(x, ys(x) - 1) for x, _ in edge] + list(reversed(edge))), snows)
        d.stroke(K.polyline(edge), K.mix(snows, P.OUTLINE, 0.5), 3.5)
        d.fill(self.band(ys, 29, 4, period=32), snow)
        for x0 in (12, 44, 76, 108):
            d.fill(K.ellipse(x0, ys(x0) + 12, 5, 2.4), "#ffffff")

    def plank(self, kind):
        d = Drawing("f3p")
        x0, x1 = self.plank_board(d, kind, ICE[0], ICE[1], y=4, h=26, r=10)
        d.fill(K.rrect(x0 + 6, 10, min(44, x1 - x0 - 12), 5, 2), "#ffffff", opacity=0.8)
        # snow lying on top, icicles under it
        sx0 = x0 + (4 if kind == "left" else -4)
        sx1 = x1 - (4 if kind == "right" else -4)
        d.shape(K.blob([(sx0, 4), (sx0 + 20, -2), ((sx0 + sx1) / 2, 1), (sx1 - 20, -2), (sx1, 4),
                        (sx1, 10), (sx0, 10)], 0.5), SNOW[0], None, ow=0, outline=False)
        for x in (40, 104) if kind != "right" else (40,):
            if x0 < x < x1:
                d.shape(K.poly([(x - 6, 30), (x + 6, 30), (x, 50)]), ICE[0], ICE[1], depth=2,
                        ow=3.5)
        return d

    def wall(self, kind):
        d = Drawing("f3w")
        st, sts = "#cfe9fb", "#9fc9ea"
        d.fill(K.poly([(0, 0), (T, 0), (T, T), (0, T)]), st)
        self.bricks(d, "#7fa8d8", sts, rows=4, width=64, line=4, bevel=6)
        for (x, y) in ((14, 10), (78, 42), (46, 74), (110, 106)):
            d.stroke(f"M{x},{y}l10,-4", "#ffffff", 3, opacity=0.9)
        if kind == "top":
            d.fill(K.rrect(0, 0, T, OW, 0), P.OUTLINE)
            d.fill(K.blob([(0, 6), (T, 6), (T, 20), (96, 28), (64, 20), (32, 30), (0, 20)], 0.6),
                   SNOW[0])
        if kind != "fill":
            self.sides(d)
        return d

    def water(self, top):
        d = Drawing("f3wa")
        c, cs = self.W["water"]
        if top:
            wave = [(x, 26 + 4 * math.sin(2 * math.pi * x / 64)) for x in
                    [T * i / 32 for i in range(33)]]
            d.fill(K.poly(wave + [(T, T), (0, T)]), c, opacity=0.85)
            d.stroke(K.polyline(wave), "#ffffff", 6)
            # a floe of ice riding the surface
            d.shape(K.poly([(60, 22), (104, 20), (110, 30), (56, 32)]), ICE[0], ICE[1], depth=3,
                    ow=4)
            d.stroke(K.polyline([(x, y + 26) for x, y in wave]), cs, 5, opacity=0.7)
        else:
            d.fill(K.poly([(0, 0), (T, 0), (T, T), (0, T)]), c, opacity=0.85)
            for (x, y) in ((30, 40), (90, 90)):
                d.stroke(f"M{x - 14},{y}Q{x},{y - 8} {x + 14},{y}", cs, 5, opacity=0.7)
        return d

    def pine(self, d, x, base, s):
        d.shape(K.rrect(x - 6 * s, base - 16 * s, 12 * s, 18 * s, 3), "#8a5a3a", None, ow=4)
        for j in range(3):
            y0 = base - 14 * s - j * 22 * s
            w = (34 - j * 8) * s
            d.shape(K.poly([(x - w, y0), (x, y0 - 36 * s), (x + w, y0)]), self.W["near"][0],
                    self.W["near"][1], depth=5, ow=4.5)
            d.fill(K.blob([(x - w * 0.6, y0 - 12 * s), (x, y0 - 34 * s), (x + w * 0.5, y0 - 14 * s),
                           (x, y0 - 20 * s)], 0.6), SNOW[0])

    def deco(self, kind):
        d = Drawing("f3d")
        snow, snows = SNOW
        if kind == "grass_tuft":
            for k, (x, h, a) in enumerate(((42, 40, -16), (58, 54, -4), (74, 46, 10),
                                           (88, 34, 20))):
                tip = (x + math.sin(math.radians(a)) * h, T - h)
                d.shape(K.blob([(x - 7, T), tip, (x + 7, T)], 0.5), "#9fd6c4" if k % 2 else
                        "#6fb0a0", None, ow=4.5)
            d.shape(K.blob([(26, T), (34, 114), (64, 108), (94, 114), (102, T)], 0.8), snow, snows,
                    depth=4, ow=4.5)
        elif kind == "flowers":
            # ice crystals growing from the snow
            for (x, h, a) in ((46, 58, -14), (66, 80, 0), (88, 52, 16)):
                d.begin(x, T - 4, r=a)
                d.shape(K.poly([(-9, 0), (-6, -h * 0.8), (0, -h), (6, -h * 0.8), (9, 0)]), ICE[0],
                        ICE[1], depth=5, ow=4.5)
                d.fill(K.rrect(-3, -h * 0.7, 3, h * 0.45, 1.5), "#ffffff", opacity=0.8)
                d.end()
        elif kind == "bush":
            self.pine(d, 64, T, 1.0)
        elif kind == "bramble":
            # holly under snow, red berries
            d.shape(K.blob([(10, T), (8, 96), (30, 70), (64, 62), (98, 70), (120, 96), (118, T)],
                           1.0), self.W["near"][0], self.W["near"][1], depth=10, ow=OW)
            d.fill(K.blob([(18, 84), (34, 66), (64, 58), (96, 66), (112, 84), (80, 76), (50, 80)],
                          0.8), snow)
            for (x, y) in ((40, 92), (48, 98), (84, 96), (92, 90), (66, 106)):
                d.shape(K.circle(x, y, 6), "#e8425f", "#b32c4d", depth=2, ow=3)
                d.fill(K.circle(x - 2, y - 2, 1.6), "#ffffff")
        elif kind == "mushroom":
            # a small snowman
            d.shape(K.circle(64, 104, 24), snow, snows, depth=6, ow=5)
            d.shape(K.circle(64, 66, 18), snow, snows, depth=5, ow=5)
            d.fill(K.circle(57, 62, 3), P.OUTLINE)
            d.fill(K.circle(71, 62, 3), P.OUTLINE)
            d.shape(K.poly([(62, 68), (66, 68), (80, 72)]), P.C["orange"][0], None, ow=2.5)
            d.shape(K.rrect(46, 80, 36, 9, 4), "#e8425f", "#b32c4d", depth=2, ow=4)
            d.shape(K.rrect(48, 40, 32, 8, 2), P.C["dark"][0], None, ow=4)
            d.shape(K.rrect(54, 22, 20, 20, 3), P.C["dark"][0], P.C["dark"][1], depth=3, ow=4)
        elif kind == "rock":
            st, sts = self.W["stone"]
            d.shape(K.blob([(20, T), (24, 100), (50, 80), (86, 84), (108, 104), (110, T)], 1.0), st,
                    sts, depth=8, ow=OW)
            d.fill(K.blob([(26, 98), (50, 80), (86, 84), (104, 100), (80, 94), (50, 98)], 0.8),
                   snow)
        elif kind == "sign":
            wood, woods = self.W["wood"]
            self.sign_post(d, wood, woods)
            d.fill(K.blob([(16, 36), (56, 28), (96, 36), (90, 40), (20, 40)], 0.6), snow)
        elif kind == "fence":
            wood, woods = self.W["wood"]
            for y in (70, 100):
                d.shape(K.rrect(-8, y, T + 16, 12, 0), wood, woods, depth=3, ow=5)
            d.fill(K.rrect(-8, 66, T + 16, 6, 3), snow)
            for x in (32, 96):
                d.shape(K.poly([(x - 12, T), (x - 12, 54), (x, 42), (x + 12, 54), (x + 12, T)]),
                        wood, woods, depth=4, ow=5)
                d.fill(K.circle(x, 46, 9), snow)
        elif kind == "spikes":
            for k in range(2):
                x0 = k * 64
                d.shape(K.poly([(x0 + 6, T - 6), (x0 + 24, T - 48), (x0 + 32, T - 66),
                                (x0 + 40, T - 48), (x0 + 58, T - 6)]), ICE[0], ICE[1], depth=7,
                        ow=5)
                d.fill(K.poly([(x0 + 26, T - 20), (x0 + 31, T - 56), (x0 + 33, T - 22)]),
                       "#ffffff", opacity=0.8)
            d.shape(K.rrect(0, T - 16, T, 14, 5), self.W["stone"][0], self.W["stone"][1], ow=5)
        return d


def register(reg):
    tile_layout.register_tileset(reg, NAME, Frost(3))
