"""World 5 (Cinder Keep) terrain: ash-grey cap stones over dark castle masonry with ember
cracks, battlement walls, iron-bound planks, lava, braziers, chains, banners and iron spikes.
Same tiles, ids and collision as every world (art/tile_layout.py)."""

import math

import palette as P
import svgkit as K
import tile_layout
from svgkit import Drawing
from terrain_painter import OW, T, Painter, rand

NAME = "Tiles/World5"

EMBER, LAVA = P.WORLDS[5]["accent"]
IRON = ("#5d5a6a", "#403d4c")


class Keep(Painter):
    prefix = "k5"

    def earth(self, d, seed, ys):
        dirt, dirts = self.W["dirt"]
        # dark masonry in big blocks, two courses per tile, so the ground reads calm
        self.bricks(d, K.mix(dirts, P.OUTLINE, 0.45), dirts, rows=2, width=64, line=4, bevel=8)
        nxt = rand(seed)
        # an ember crack in some tiles
        if seed % 3 == 0:
            x, y = 20 + nxt() * 60, 60 + nxt() * 40
            crack = f"M{K.f(x)},{K.f(y)}l12,8l-4,10l14,6"
            d.stroke(crack, LAVA, 6)
            d.stroke(crack, EMBER, 2.5)
        for k in range(3):
            x, y = 14 + nxt() * 100, 14 + nxt() * 100
            if ys is not None and y < ys(x) + 44:
                continue
            d.fill(K.ellipse(x, y, 5, 3), self.W["dirt_dots"])
        del dirt

    def surface(self, d, ys):
        ash, ashs = self.W["grass"]
        # cap stones: a flat pale band with joints every 64 px, lit along its top
        band = self.band(ys, 30, 0)
        d.fill(band, ashs)
        d.fill(self.band(ys, 22, 0), ash)
        d.fill(self.band(ys, 11, 0), "#a596ab")
        d.stroke(K.polyline(self.wave(ys, 30, 0)), P.OUTLINE, 4)
        for x0 in (0, 64, 128):
            y0 = ys(x0)
            d.stroke(f"M{K.f(x0)},{K.f(y0)}V{K.f(y0 + 30)}", P.OUTLINE, 4)
        for x0 in (20, 84):
            d.fill(K.rrect(x0, ys(x0) + 15, 22, 4, 2), "#c4b8c8")

    def plank(self, kind):
        d = Drawing("k5p")
        wood, woods = self.W["wood"]
        x0, x1 = self.plank_board(d, kind, wood, woods, y=4, h=26, r=4)
        # iron bands with rivets
        for x in (24, 88):
            if x0 + 4 < x < x1 - 12:
                d.shape(K.rrect(x, 2, 14, 30, 2), IRON[0], IRON[1], depth=3, ow=4)
                d.fill(K.circle(x + 7, 10, 2.5), "#a8a4b8")
                d.fill(K.circle(x + 7, 24, 2.5), "#a8a4b8")
        if kind in ("left", "right"):
            px = 22 if kind == "left" else T - 22
            d.stroke(f"M{px},32V78", IRON[1], 8)
            for y in (40, 54, 68):
                d.stroke(K.ellipse(px, y, 5, 7), IRON[0], 4)
        return d

    def wall(self, kind):
        d = Drawing("k5w")
        st, sts = self.W["stone"]
        d.fill(K.poly([(0, 0), (T, 0), (T, T), (0, T)]), st)
        # large ashlar blocks, a narrow window slit lit from within
        line = K.mix(sts, P.OUTLINE, 0.5)
        for r in range(2):
            y = r * 64
            d.stroke(f"M0,{y}H{T}", line, 4)
            off = 0 if r % 2 == 0 else 64
            for x in (off, off + 64):
                d.stroke(f"M{x},{y}V{y + 64}", line, 4)
            d.fill(K.rrect(0, y + 54, T, 7, 0), sts, opacity=0.7)
        if kind == "mid":
            d.shape(K.rrect(56, 74, 16, 34, 8), EMBER, None, ow=4)
        if kind == "top":
            ash = self.W["grass"][0]
            d.fill(K.rrect(0, 0, T, 20, 0), ash)
            d.fill(K.rrect(0, 0, T, OW, 0), P.OUTLINE)
            d.stroke("M0,20H128", P.OUTLINE, 4)
            d.stroke("M64,0V20", P.OUTLINE, 4)
        if kind != "fill":
            self.sides(d)
        return d

    def water(self, top):
        # lava: bright crest, bubbles, glowing depths (the level puts a kill zone there)
        d = Drawing("k5wa")
        c, cs = self.W["water"]
        if top:
            wave = [(x, 24 + 6 * math.sin(2 * math.pi * x / 64)) for x in
                    [T * i / 32 for i in range(33)]]
            d.fill(K.poly(wave + [(T, T), (0, T)]), c)
            d.stroke(K.polyline(wave), EMBER, 7)
            d.stroke(K.polyline([(x, y + 30) for x, y in wave]), cs, 6)
            for (x, y, r) in ((30, 58, 7), (92, 76, 5), (70, 104, 4)):
                d.stroke(K.circle(x, y, r), EMBER, 3)
        else:
            d.fill(K.poly([(0, 0), (T, 0), (T, T), (0, T)]), c)
            for (x, y) in ((30, 40), (90, 90)):
                d.stroke(f"M{x - 14},{y}Q{x},{y - 8} {x + 14},{y}", cs, 6)
            d.stroke(K.circle(64, 70, 5), EMBER, 3)
        return d

    def flame(self, d, x, y, s):
        d.shape(K.blob([(x - 12 * s, y), (x - 14 * s, y - 16 * s), (x - 4 * s, y - 30 * s),
                        (x, y - 44 * s), (x + 6 * s, y - 28 * s), (x + 14 * s, y - 18 * s),
                        (x + 12 * s, y)], 0.8), P.C["fire"][0], None, ow=4)
        d.fill(K.blob([(x - 6 * s, y - 2), (x - 6 * s, y - 14 * s), (x, y - 26 * s),
                       (x + 6 * s, y - 14 * s), (x + 6 * s, y - 2)], 0.8), EMBER)

    def deco(self, kind):
        d = Drawing("k5d")
        ash, ashs = self.W["grass"]
        if kind == "grass_tuft":
            # dry ashen grass with embers floating up
            for k, (x, h, a) in enumerate(((40, 40, -16), (56, 54, -4), (72, 46, 10),
                                           (88, 34, 20))):
                tip = (x + math.sin(math.radians(a)) * h, T - h)
                d.shape(K.blob([(x - 7, T), tip, (x + 7, T)], 0.5), ash if k % 2 else ashs, None,
                        ow=4.5)
            for (x, y, r) in ((48, 60, 3.5), (80, 44, 2.5), (66, 30, 2)):
                d.fill(K.circle(x, y, r * 2), LAVA, opacity=0.3)
                d.fill(K.circle(x, y, r), EMBER)
        elif kind == "flowers":
            # fire flowers: orange petals round an ember core
            for (x, h) in ((42, 48), (70, 70), (94, 42)):
                d.limb([(x, T), (x + 2, T - h)], "#5d5166", 5, ow=4)
                for k in range(5):
                    a = math.radians(k * 72 - 90)
                    d.shape(K.circle(x + 2 + math.cos(a) * 9, T - h + math.sin(a) * 9, 7),
                            P.C["fire"][0], None, ow=3.5)
                d.shape(K.circle(x + 2, T - h, 6), EMBER, None, ow=3)
        elif kind == "bush":
            # a dead thorn bush
            for (pts, w) in (([(64, T), (60, 96), (40, 74), (28, 64)], 8),
                             ([(64, T), (68, 88), (92, 66), (104, 58)], 8),
                             ([(62, 100), (58, 70), (62, 48)], 7),
                             ([(46, 82), (34, 90)], 5), ([(86, 74), (98, 84)], 5)):
                d.limb(pts, self.W["near"][0], w, ow=4.5)
        elif kind == "bramble":
            # hanging chains from a ring in the ground
            for x in (44, 84):
                for k in range(5):
                    y = 30 + k * 18
                    if k % 2 == 0:
                        d.stroke(K.ellipse(x, y, 7, 10), P.OUTLINE, 9)
                        d.stroke(K.ellipse(x, y, 7, 10), IRON[0], 4)
                    else:
                        d.stroke(f"M{x},{y - 9}V{y + 9}", P.OUTLINE, 9)
                        d.stroke(f"M{x},{y - 9}V{y + 9}", IRON[0], 4)
            d.shape(K.rrect(30, T - 16, 68, 14, 4), IRON[0], IRON[1], depth=3, ow=5)
        elif kind == "mushroom":
            # a brazier
            d.shape(K.rrect(58, 80, 12, 48, 3), IRON[0], IRON[1], depth=3, ow=4)
            d.shape(K.poly([(34, 62), (94, 62), (82, 86), (46, 86)]), IRON[0], IRON[1], depth=5,
                    ow=5)
            d.shape(K.rrect(44, T - 10, 40, 10, 3), IRON[0], IRON[1], ow=4)
            d.fill(K.circle(64, 46, 34), LAVA, opacity=0.2)
            self.flame(d, 64, 64, 1.0)
        elif kind == "rock":
            st, sts = self.W["stone"]
            d.shape(K.poly([(18, T), (26, 98), (52, 80), (84, 82), (106, 100), (112, T)]), st, sts,
                    depth=8, ow=OW)
            crack = "M52,84 l8,14 l-6,10 l10,12"
            d.stroke(crack, LAVA, 6)
            d.stroke(crack, EMBER, 2.5)
        elif kind == "sign":
            # a hanging banner on a pole
            d.shape(K.rrect(20, 24, 10, 104, 3), IRON[0], IRON[1], depth=2, ow=4)
            d.shape(K.rrect(24, 26, 80, 8, 3), IRON[0], IRON[1], ow=4)
            d.shape(K.poly([(36, 34), (96, 34), (96, 96), (66, 82), (36, 96)]), P.C["red"][0],
                    P.C["red"][1], depth=6, ow=5)
            d.shape(K.rounded_star(66, 58, 14, 6), EMBER, None, ow=3)
        elif kind == "fence":
            # an iron railing with spear tips
            for y in (76, 108):
                d.shape(K.rrect(-8, y, T + 16, 9, 0), IRON[0], IRON[1], depth=2, ow=4)
            for x in (16, 48, 80, 112):
                d.shape(K.rrect(x - 4, 50, 8, 78, 2), IRON[0], IRON[1], depth=2, ow=4)
                d.shape(K.poly([(x - 8, 52), (x, 36), (x + 8, 52)]), IRON[0], IRON[1], depth=2,
                        ow=4)
        elif kind == "spikes":
            self.spikes_row(d, ("#b9b6c8", "#7f7b92"), IRON)
        return d


def register(reg):
    tile_layout.register_tileset(reg, NAME, Keep(5))
