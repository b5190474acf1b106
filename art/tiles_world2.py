"""World 2 (Sunbaked Canyon) terrain: a sand crust over terracotta rock in bands, sandstone
walls, lashed wooden planks, an oasis pool, cacti, dry grass, clay pots and bleached rocks.
Same tiles, ids and collision as every world (art/tile_layout.py)."""

import math

import palette as P
import svgkit as K
import tile_layout
from svgkit import Drawing
from terrain_painter import OW, T, Painter, rand

NAME = "Tiles/World2"


class Canyon(Painter):
    prefix = "c2"

    def earth(self, d, seed, ys):
        dirt, dirts = self.W["dirt"]
        # rock strata: two darker bands, wavy with a 64 px period so tiles join
        for y0, h, ph in ((46, 16, 0.0), (96, 12, 1.6)):
            top = [(x, y0 + 4 * math.sin(2 * math.pi * x / 64 + ph)) for x in
                   [T * i / 32 for i in range(33)]]
            low = [(x, y + h) for x, y in top]
            d.fill(K.poly(top + list(reversed(low))), dirts, opacity=0.55)
        # pale sand specks and small cracks
        nxt = rand(seed)
        for k in range(6):
            x, y = 14 + nxt() * 100, 14 + nxt() * 100
            if ys is not None and y < ys(x) + 44:
                continue
            if k % 3 == 0:
                d.stroke(f"M{K.f(x)},{K.f(y)}l8,6l-3,8l7,5", K.mix(dirts, P.OUTLINE, 0.3), 3)
            else:
                d.fill(K.ellipse(x, y, 5, 3.4), self.W["stone"][0], opacity=0.8)
        del dirt

    def surface(self, d, ys):
        sand, sands = self.W["grass"]
        # a sand crust with soft drifts hanging into the rock
        d.fill(self.band(ys, 30, 7, period=64, phase=0.8), sands)
        d.fill(self.band(ys, 21, 6, period=64, phase=0.8), sand)
        d.stroke(K.polyline(self.wave(ys, 30, 7, period=64, phase=0.8)),
                 K.mix(sands, P.OUTLINE, 0.5), 3.5)
        for x0 in (18, 50, 82, 114):
            y0 = ys(x0) + 13
            d.fill(K.ellipse(x0, y0, 4, 2.2), "#fff1c4")

    def plank(self, kind):
        d = Drawing("c2p")
        wood, woods = self.W["wood"]
        x0, x1 = self.plank_board(d, kind, wood, woods, y=4, h=26, r=6)
        # weathered boards: grain lines
        d.stroke(f"M{x0 + 4},17H{x1 - 4}", woods, 3, opacity=0.7)
        for x in (32, 96):
            if x0 < x < x1:
                d.stroke(f"M{x},8V28", woods, 4)
        # rope lashings and posts
        if kind in ("left", "right"):
            px = 22 if kind == "left" else T - 22
            d.shape(K.rrect(px - 8, 28, 16, 44, 4), woods, None, ow=5)
            d.stroke(f"M{px - 10},12L{px + 10},24M{px - 10},24L{px + 10},12", P.C["cream"][1], 4)
        else:
            d.stroke("M0,42 Q64,58 128,42", "#e8cf9a", 5)
        return d

    def wall(self, kind):
        d = Drawing("c2w")
        st, sts = self.W["stone"]
        d.fill(K.poly([(0, 0), (T, 0), (T, T), (0, T)]), st)
        # big sandstone blocks, two courses per tile
        line = K.mix(sts, P.OUTLINE, 0.35)
        for r in range(2):
            y = r * 64
            d.stroke(f"M0,{y}H{T}", line, 4)
            off = 0 if r % 2 == 0 else 64
            for x in (off, off + 64):
                d.stroke(f"M{x},{y}V{y + 64}", line, 4)
            d.fill(K.rrect(0, y + 52, T, 9, 0), sts, opacity=0.7)
            d.fill(K.ellipse(30 + r * 50, y + 24, 8, 3), "#fff1c4", opacity=0.5)
        if kind == "top":
            sand, sands = self.W["grass"]
            d.fill(K.rrect(0, 0, T, OW, 0), P.OUTLINE)
            d.fill(K.blob([(0, 6), (T, 6), (T, 16), (100, 22), (64, 15), (28, 23), (0, 16)],
                          0.6), sand)
        if kind != "fill":
            self.sides(d)
        return d

    def water(self, top):
        d = Drawing("c2wa")
        c, cs = self.W["water"]
        if top:
            wave = [(x, 26 + 5 * math.sin(2 * math.pi * x / 64)) for x in
                    [T * i / 32 for i in range(33)]]
            d.fill(K.poly(wave + [(T, T), (0, T)]), c, opacity=0.9)
            d.stroke(K.polyline(wave), "#e8fff8", 6)
            d.stroke(K.polyline([(x, y + 24) for x, y in wave]), cs, 5, opacity=0.7)
        else:
            d.fill(K.poly([(0, 0), (T, 0), (T, T), (0, T)]), c, opacity=0.9)
            for (x, y) in ((34, 46), (94, 96)):
                d.stroke(f"M{x - 14},{y}Q{x},{y - 8} {x + 14},{y}", cs, 5, opacity=0.7)
        return d

    def cactus_arm(self, d, x, y, side, h, col, shade):
        dx = 20 * side
        d.limb([(x, y), (x + dx, y), (x + dx, y - h)], col, 16, ow=5, smooth=False)
        del shade

    def deco(self, kind):
        d = Drawing("c2d")
        cac, cacs = "#6fb35a", "#4d8d40"
        sand, sands = self.W["grass"]
        if kind == "grass_tuft":
            for k, (x, h, a) in enumerate(((38, 42, -20), (54, 58, -6), (70, 50, 8), (88, 36,
                                                                                     22))):
                tip = (x + math.sin(math.radians(a)) * h, T - h)
                d.shape(K.blob([(x - 7, T), tip, (x + 7, T)], 0.5), "#e8c15a" if k % 2 else
                        "#c99a3a", None, ow=4.5)
        elif kind == "flowers":
            # prickly pear: flat pads with pink blossoms
            for (x, y, rx, ry, a) in ((52, 98, 22, 28, -8), (82, 80, 18, 24, 14),
                                      (36, 70, 15, 20, -20)):
                d.begin(x, y, r=a)
                d.shape(K.ellipse(0, 0, rx, ry), cac, cacs, depth=6, ow=5)
                d.end()
            for (x, y) in ((84, 54), (34, 48)):
                for k in range(5):
                    a = math.radians(k * 72)
                    d.shape(K.circle(x + math.cos(a) * 6, y + math.sin(a) * 6, 5.5), "#ff7eb0",
                            None, ow=3)
                d.fill(K.circle(x, y, 4), P.C["yellow"][0])
            d.fill(K.rrect(20, T - 8, 88, 8, 3), sands)
        elif kind == "bush":
            # barrel cactus with ribs and a red flower
            d.shape(K.blob([(30, T), (24, 96), (40, 66), (64, 58), (88, 66), (104, 96), (98, T)],
                           1.0), cac, cacs, depth=9, ow=OW)
            for x in (48, 64, 80):
                d.stroke(f"M{x},{T - 4}Q{x + (x - 64) * 0.3},{86} {64 + (x - 64) * 0.5},64", cacs,
                         4)
            d.shape(K.circle(64, 58, 9), "#ff5e5e", "#c73e4a", depth=3, ow=4)
        elif kind == "bramble":
            # tall saguaro with two arms
            self.cactus_arm(d, 64, 86, -1, 26, cac, cacs)
            self.cactus_arm(d, 64, 66, 1, 30, cac, cacs)
            d.shape(K.rrect(50, 14, 28, 116, 14), cac, cacs, depth=7, ow=OW)
            for x in (58, 70):
                d.stroke(f"M{x},26V{T - 4}", cacs, 3.5)
            for (x, y) in ((48, 40), (80, 54), (46, 90), (80, 104)):
                d.stroke(f"M{x},{y}l-5,-3", "#fff1c4", 2.5)
        elif kind == "mushroom":
            # a clay pot
            clay, clays = "#d9734a", "#a9533a"
            d.shape(K.blob([(40, T - 2), (28, 104), (34, 80), (50, 68), (78, 68), (94, 80),
                            (100, 104), (88, T - 2)], 0.9), clay, clays, depth=8, ow=5)
            d.shape(K.rrect(44, 56, 40, 16, 5), clay, clays, depth=4, ow=5)
            d.stroke("M34,92 Q64,100 94,92", "#f4c26b", 5)
            d.stroke("M36,104 Q64,112 92,104", P.OUTLINE, 3)
        elif kind == "rock":
            st, sts = self.W["stone"]
            d.shape(K.poly([(16, T), (22, 96), (44, 74), (76, 70), (100, 84), (114, T)]), st, sts,
                    depth=9, ow=OW)
            d.stroke("M30,100 H96", sts, 4)
            d.fill(K.ellipse(50, 86, 8, 4), "#fff1c4", opacity=0.6)
        elif kind == "sign":
            wood, woods = self.W["wood"]
            self.sign_post(d, wood, woods)
        elif kind == "fence":
            wood, woods = self.W["wood"]
            for y in (72, 102):
                d.shape(K.rrect(-8, y, T + 16, 10, 0), wood, woods, depth=3, ow=5)
            for x in (32, 96):
                d.shape(K.rrect(x - 9, 52, 18, 76, 3), wood, woods, depth=4, ow=5)
                d.stroke(f"M{x - 11},66L{x + 11},78M{x - 11},78L{x + 11},66", "#e8cf9a", 3.5)
        elif kind == "spikes":
            self.spikes_row(d, P.C["silver"], self.W["stone"])
        return d


def register(reg):
    tile_layout.register_tileset(reg, NAME, Canyon(2))
