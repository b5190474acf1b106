"""World 4 (Glowshroom Hollow) terrain: teal moss dripping over violet cave earth with glowing
specks, mossy dark-stone walls, mushroom-cap planks, glowing pools, ferns, glowing mushrooms and
crystals. Same tiles, ids and collision as every world (art/tile_layout.py)."""

import math

import palette as P
import svgkit as K
import tile_layout
from svgkit import Drawing
from terrain_painter import OW, T, Painter, rand

NAME = "Tiles/World4"

GLOW_PINK, GLOW_YELLOW = P.WORLDS[4]["accent"]
CAP = ("#ff6fae", "#d4478a")
CRYSTAL = ("#b58cff", "#8a5ee0")


def glow(d, x, y, r, color):
    """A soft halo: two faint discs and a bright core."""
    d.fill(K.circle(x, y, r * 2.4), color, opacity=0.18)
    d.fill(K.circle(x, y, r * 1.5), color, opacity=0.3)
    d.fill(K.circle(x, y, r), color)


class Hollow(Painter):
    prefix = "h4"

    def earth(self, d, seed, ys):
        dirt, dirts = self.W["dirt"]
        nxt = rand(seed)
        for k in range(7):
            x, y = 14 + nxt() * 100, 14 + nxt() * 100
            if ys is not None and y < ys(x) + 50:
                continue
            if k % 3 == 0:
                glow(d, x, y, 3.2, GLOW_YELLOW if k % 2 else "#7ff0e0")
            else:
                r = 4 + k % 2 * 2
                d.fill(K.ellipse(x, y, r * 1.4, r), dirts)
                d.fill(K.ellipse(x - r * 0.4, y - r * 0.35, r * 0.5, r * 0.35),
                       self.W["dirt_dots"])
        del dirt

    def surface(self, d, ys):
        moss, mosss = self.W["grass"]
        # moss with strands hanging at fixed places (64 px pattern)
        for x0, length in ((14, 22), (40, 34), (78, 18), (104, 30)):
            y0 = ys(x0) + 24
            d.limb([(x0, y0), (x0 + 1, y0 + length)], mosss, 7, ow=3.5, smooth=False)
            glow(d, x0 + 1, y0 + length + 3, 3, GLOW_PINK if x0 % 3 else GLOW_YELLOW)
        d.fill(self.band(ys, 28, 4, period=32, phase=0.5), mosss)
        d.stroke(K.polyline(self.wave(ys, 28, 4, period=32, phase=0.5)),
                 K.mix(mosss, P.OUTLINE, 0.5), 3.5)
        d.fill(self.band(ys, 19, 3, period=32, phase=0.5), moss)
        for x0 in (26, 58, 90, 122):
            d.fill(K.circle(x0, ys(x0) + 11, 2.6), "#c8fff0")

    def plank(self, kind):
        # a shelf of mushroom cap, pale stem under the end pieces
        d = Drawing("h4p")
        x0, x1 = self.plank_board(d, kind, CAP[0], CAP[1], y=3, h=26, r=13)
        for x, r in ((28, 6), (70, 4.5), (108, 5.5)):
            if x0 + 4 < x < x1 - 4:
                d.fill(K.ellipse(x, 13, r * 1.4, r), "#ffe8f4")
        if kind in ("left", "right"):
            px = 26 if kind == "left" else T - 26
            d.shape(K.rrect(px - 9, 28, 18, 46, 7), P.C["cream"][0], P.C["cream"][1], depth=4,
                    ow=5)
        else:
            d.stroke("M0,36 Q32,42 64,36 Q96,30 128,36", "#f7a8cf", 5)
        return d

    def wall(self, kind):
        d = Drawing("h4w")
        st, sts = self.W["stone"]
        d.fill(K.poly([(0, 0), (T, 0), (T, T), (0, T)]), st)
        self.bricks(d, K.mix(sts, P.OUTLINE, 0.35), sts, rows=4, width=64, line=4, bevel=6)
        # moss patches in the joints
        for (x, y) in ((20, 32), (92, 64), (52, 96)):
            d.fill(K.ellipse(x, y, 12, 4), self.W["grass"][1])
        if kind == "top":
            moss = self.W["grass"][0]
            d.fill(K.rrect(0, 0, T, OW, 0), P.OUTLINE)
            d.fill(K.blob([(0, 6), (T, 6), (T, 18), (100, 22), (96, 34), (90, 22), (40, 24),
                           (34, 36), (28, 22), (0, 18)], 0.5), moss)
        if kind != "fill":
            self.sides(d)
        return d

    def water(self, top):
        d = Drawing("h4wa")
        c, cs = self.W["water"]
        if top:
            wave = [(x, 26 + 5 * math.sin(2 * math.pi * x / 64)) for x in
                    [T * i / 32 for i in range(33)]]
            d.fill(K.poly(wave + [(T, T), (0, T)]), c, opacity=0.8)
            d.stroke(K.polyline(wave), "#eafffb", 6)
            for (x, y) in ((34, 60), (96, 80)):
                glow(d, x, y, 3, "#ffffff")
        else:
            d.fill(K.poly([(0, 0), (T, 0), (T, T), (0, T)]), c, opacity=0.8)
            for (x, y) in ((30, 40), (90, 90)):
                d.stroke(f"M{x - 14},{y}Q{x},{y - 8} {x + 14},{y}", cs, 5, opacity=0.7)
            glow(d, 70, 30, 2.5, "#ffffff")
        return d

    def mushroom_at(self, d, x, base, s, cap):
        d.shape(K.rrect(x - 8 * s, base - 40 * s, 16 * s, 40 * s, 6 * s), P.C["cream"][0],
                P.C["cream"][1], depth=3, ow=4.5)
        d.fill(K.ellipse(x, base - 42 * s, 40 * s, 26 * s), cap[0], opacity=0.22)
        d.shape(f"M{K.f(x - 30 * s)},{K.f(base - 36 * s)} Q{K.f(x - 28 * s)},{K.f(base - 70 * s)} "
                f"{K.f(x)},{K.f(base - 72 * s)} Q{K.f(x + 28 * s)},{K.f(base - 70 * s)} "
                f"{K.f(x + 30 * s)},{K.f(base - 36 * s)} Z", cap[0], cap[1], depth=6 * s, ow=4.5)
        for (dx, dy, r) in ((-12, -56, 4), (10, -60, 5), (18, -46, 3)):
            d.fill(K.circle(x + dx * s, base + dy * s, r * s), "#ffffff", opacity=0.9)

    def deco(self, kind):
        d = Drawing("h4d")
        moss, mosss = self.W["grass"]
        if kind == "grass_tuft":
            # a fern: curled fronds
            for a, ln, col in ((-38, 54, mosss), (38, 54, mosss), (-12, 66, moss), (14, 62, moss)):
                tip = (64 + math.sin(math.radians(a)) * ln, T - math.cos(math.radians(a)) * ln)
                mid = (64 + math.sin(math.radians(a)) * ln * 0.5 - a * 0.2, T - ln * 0.55)
                d.limb([(64, T), mid, tip], col, 8, ow=4)
                d.fill(K.circle(tip[0], tip[1], 5), col)
        elif kind == "flowers":
            # glowing bell flowers
            for (x, h, col) in ((40, 50, GLOW_PINK), (66, 72, GLOW_YELLOW), (90, 44, "#7ff0e0")):
                d.limb([(x, T), (x + 4, T - h), (x + 12, T - h + 6)], mosss, 4.5, ow=3.5)
                glow(d, x + 12, T - h + 16, 6, col)
                d.shape(K.blob([(x + 4, T - h + 8), (x + 12, T - h + 2), (x + 20, T - h + 8),
                                (x + 18, T - h + 20), (x + 6, T - h + 20)], 0.7), col, None, ow=3)
        elif kind == "bush":
            d.shape(K.blob([(6, T), (4, 92), (24, 64), (54, 54), (84, 60), (112, 78), (124, 104),
                            (122, T)], 1.0), self.W["near"][0], self.W["near"][1], depth=10,
                    ow=OW)
            for (x, y, col) in ((36, 80, GLOW_YELLOW), (70, 70, GLOW_PINK), (96, 92, GLOW_YELLOW),
                                (56, 104, "#7ff0e0")):
                glow(d, x, y, 3.5, col)
        elif kind == "bramble":
            # a cluster of crystals
            for (x, h, a, w) in ((44, 58, -22, 14), (84, 50, 20, 13), (64, 86, 0, 17)):
                d.begin(x, T - 2, r=a)
                d.shape(K.poly([(-w, 0), (-w, -h * 0.75), (0, -h), (w, -h * 0.75), (w, 0)]),
                        CRYSTAL[0], CRYSTAL[1], depth=6, ow=5)
                d.fill(K.poly([(-w * 0.5, -h * 0.2), (-w * 0.5, -h * 0.7), (0, -h * 0.88),
                               (-w * 0.1, -h * 0.2)]), "#e6d6ff", opacity=0.8)
                d.end()
        elif kind == "mushroom":
            self.mushroom_at(d, 44, T, 0.8, ("#7ff0e0", "#3cc4b8"))
            self.mushroom_at(d, 84, T, 1.1, CAP)
        elif kind == "rock":
            st, sts = self.W["stone"]
            d.shape(K.blob([(20, T), (24, 100), (50, 80), (86, 84), (108, 104), (110, T)], 1.0), st,
                    sts, depth=8, ow=OW)
            d.fill(K.blob([(30, 92), (50, 80), (86, 84), (100, 96), (70, 90)], 0.8), moss)
            glow(d, 60, 104, 3, GLOW_YELLOW)
        elif kind == "sign":
            wood, woods = self.W["wood"]
            self.sign_post(d, wood, woods)
            glow(d, 104, 40, 4, GLOW_YELLOW)
        elif kind == "fence":
            wood, woods = self.W["wood"]
            for y in (70, 100):
                d.shape(K.rrect(-8, y, T + 16, 12, 0), wood, woods, depth=3, ow=5)
            for x in (32, 96):
                d.shape(K.poly([(x - 12, T), (x - 12, 54), (x, 42), (x + 12, 54), (x + 12, T)]),
                        wood, woods, depth=4, ow=5)
            d.stroke("M-4,66 Q20,86 40,70 Q64,54 88,78 Q108,94 132,74", mosss, 6)
        elif kind == "spikes":
            self.spikes_row(d, P.C["silver"], self.W["stone"])
        return d


def register(reg):
    tile_layout.register_tileset(reg, NAME, Hollow(4))
