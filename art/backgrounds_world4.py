"""World 4 (Glowshroom Hollow) parallax backgrounds and its boss arena.

A cavern: the "clouds" are stalactites hanging from the roof with glowing motes, the far layer
glowing crystals in the dark, the middle one giant mushrooms, the near one mossy rocks.
Layers as world 1's (art/backgrounds.py), each 2048 px wide and seamless left to right.
"""

import math

import palette as P
import svgkit as K
from backgrounds import WIDTH, _rand, _tiled, sky

W = P.WORLDS[4]
PINK, YELLOW = W["accent"]
CYAN = "#7ff0e0"


def halo(d, x, y, r, color):
    d.fill(K.circle(x, y, r * 2.6), color, opacity=0.12)
    d.fill(K.circle(x, y, r * 1.6), color, opacity=0.25)
    d.fill(K.circle(x, y, r), color)


def roof():
    rnd = _rand(4)
    drops = [(k * WIDTH / 18 + rnd() * 60, 90 + rnd() * 170, 30 + rnd() * 30) for k in range(18)]
    motes = [(rnd() * WIDTH, 120 + rnd() * 280, 2.5 + rnd() * 3, k % 3) for k in range(40)]

    def draw(d):
        # the rock roof along the top, stalactites hanging from it
        n = 64
        pts = [(WIDTH * i / n, 60 + 20 * math.sin(2 * math.pi * i / n * 5)) for i in range(n + 1)]
        d.fill(K.blob(pts, 1.0, closed=False) + f"L{WIDTH},0L0,0Z", W["cloud"][1])
        for x, h, w in drops:
            d.fill(K.poly([(x - w, 40), (x, 40 + h), (x + w, 40)]), W["cloud"][1])
            d.fill(K.poly([(x - w * 0.2, 40), (x, 40 + h), (x + w, 40)]), W["far"][1])
        for x, y, r, c in motes:
            halo(d, x, y, r, (PINK, YELLOW, CYAN)[c])
    return _tiled(draw)


def far():
    rnd = _rand(9)
    crystals = [(k * WIDTH / 8 + rnd() * 120, 140 + rnd() * 160, (PINK, CYAN, YELLOW)[k % 3])
                for k in range(8)]

    def draw(d):
        for k in range(6):
            x = k * WIDTH / 6 + 90
            h = 300 + (k * 71 % 4) * 50
            d.fill(K.blob([(x - 220, 560), (x - 150, 560 - h * 0.6), (x - 40, 560 - h),
                           (x + 80, 560 - h * 0.85), (x + 220, 560)], 0.7), W["far"][0])
        for x, h, col in crystals:
            d.fill(K.circle(x, 560 - h * 0.6, h * 0.55), col, opacity=0.12)
            for (dx, hh, a) in ((-24, h * 0.7, -18), (0, h, 0), (26, h * 0.6, 16)):
                d.begin(x + dx, 560, r=a)
                d.fill(K.poly([(-18, 0), (-18, -hh * 0.8), (0, -hh), (18, -hh * 0.8), (18, 0)]),
                       K.mix(col, W["far"][0], 0.45))
                d.fill(K.poly([(0, -hh), (18, -hh * 0.8), (18, 0), (0, 0)]),
                       K.mix(col, W["far"][1], 0.6))
                d.end()
        d.fill(f"M0,500H{WIDTH}V560H0Z", W["far"][1])
    return _tiled(draw)


def mid():
    rnd = _rand(13)
    shrooms = [(k * WIDTH / 7 + rnd() * 120, 180 + rnd() * 140, 80 + rnd() * 50, k % 3)
               for k in range(7)]

    def draw(d):
        edge = K.mix(W["mid"][1], P.OUTLINE, 0.45)
        for x, h, w, c in shrooms:
            cap = ((PINK, "#d4478a"), (CYAN, "#3cc4b8"), ("#b58cff", "#8a5ee0"))[c]
            d.shape(K.rrect(x - w * 0.16, 520 - h, w * 0.32, h, 10), "#d6c8e8", "#a898c0",
                    depth=8, ow=4, oc=edge)
            d.fill(K.ellipse(x, 520 - h, w * 1.4, w * 0.8), cap[0], opacity=0.15)
            d.shape(f"M{K.f(x - w)},{K.f(520 - h + 10)} Q{K.f(x - w)},{K.f(520 - h - w * 0.8)} "
                    f"{K.f(x)},{K.f(520 - h - w * 0.8)} Q{K.f(x + w)},{K.f(520 - h - w * 0.8)} "
                    f"{K.f(x + w)},{K.f(520 - h + 10)} Z", cap[0], cap[1], depth=12, ow=4, oc=edge)
            for (dx, dy, r) in ((-0.4, -0.4, 0.12), (0.25, -0.55, 0.1), (0.55, -0.15, 0.08)):
                d.fill(K.circle(x + dx * w, 520 - h + dy * w, r * w), "#ffffff", opacity=0.85)
        n = 64
        pts = [(WIDTH * i / n, 440 - 24 * math.sin(2 * math.pi * i / n * 3 + 0.2)) for i in
               range(n + 1)]
        line = K.blob(pts, 1.0, closed=False)
        d.stroke(line, edge, 8)
        d.fill(line + f"L{WIDTH},520L0,520Z", W["mid"][0])
        d.fill(K.blob([(x, y + 26) for x, y in pts], 1.0, closed=False) + f"L{WIDTH},520L0,520Z",
               W["mid"][1])
    return _tiled(draw)


def near():
    def draw(d):
        edge = K.mix(W["near"][1], P.OUTLINE, 0.6)
        for k in range(20):
            x = k * WIDTH / 20
            h = 90 + 36 * math.sin(k * 2.1) + 20 * math.cos(k * 0.8)
            d.shape(K.blob([(x - 70, 300), (x - 60, 300 - h * 0.6), (x - 20, 300 - h),
                            (x + 30, 300 - h * 0.9), (x + 66, 300 - h * 0.5), (x + 76, 300)], 1.0),
                    W["near"][0], W["near"][1], depth=14, ow=5, oc=edge)
            if k % 2 == 0:
                halo(d, x - 10, 300 - h * 0.6, 5, (PINK, YELLOW, CYAN)[k % 3])
    return _tiled(draw)


def boss_far():
    def draw(d):
        # the deep chamber: a crystal throne glowing under the cave roof
        for k in range(5):
            x = k * WIDTH / 5 + 150
            d.fill(K.blob([(x - 260, 600), (x - 120, 300), (x, 200), (x + 140, 320),
                           (x + 260, 600)], 0.7), "#2a1f4a")
        tx = 1000
        d.fill(K.circle(tx, 360, 260), PINK, opacity=0.12)
        for (dx, h, a) in ((-120, 240, -16), (-50, 340, -6), (40, 400, 4), (120, 260, 18)):
            d.begin(tx + dx, 600, r=a)
            d.fill(K.poly([(-34, 0), (-34, -h * 0.8), (0, -h), (34, -h * 0.8), (34, 0)]), "#b58cff")
            d.fill(K.poly([(0, -h), (34, -h * 0.8), (34, 0), (0, 0)]), "#8a5ee0")
            d.end()
    return _tiled(draw)


def boss_mid():
    def draw(d):
        edge = "#160f2a"
        for k in range(10):
            x = k * WIDTH / 10 + 60
            h = 200 + (k * 29 % 5) * 40
            d.shape(K.blob([(x - 50, 520), (x - 40, 520 - h * 0.6), (x, 520 - h),
                            (x + 40, 520 - h * 0.6), (x + 50, 520)], 0.6), "#4a3a86", "#3c2f70",
                    depth=12, ow=5, oc=edge)
            halo(d, x, 520 - h * 0.5, 6, (CYAN, PINK)[k % 2])
        d.fill(f"M0,480H{WIDTH}V520H0Z", "#1f163a")
    return _tiled(draw)


def register(reg):
    reg.layer("Backgrounds/World4Sky", sky(W["sky_top"], W["sky_bottom"]), 64, 720,
              "world 4 cavern dark: stretch over the whole view (no scrolling)")
    reg.layer("Backgrounds/World4Clouds", roof(), WIDTH, 420,
              "cave roof with stalactites and glowing motes, drifting")
    reg.layer("Backgrounds/World4Far", far(), WIDTH, 560, "far cave and glowing crystals, "
              "parallax 0.05")
    reg.layer("Backgrounds/World4Mid", mid(), WIDTH, 520, "giant mushrooms, parallax 0.12")
    reg.layer("Backgrounds/World4Near", near(), WIDTH, 300, "mossy rocks with glows, "
              "parallax 0.25")
    reg.layer("Backgrounds/Boss4Sky", sky("#120c24", "#3a2466"), 64, 720,
              "world 4 boss arena dark: stretch over the view")
    reg.layer("Backgrounds/Boss4Far", boss_far(), WIDTH, 600,
              "boss arena: crystal throne in the deep cave, parallax 0.05")
    reg.layer("Backgrounds/Boss4Mid", boss_mid(), WIDTH, 520,
              "boss arena: stalagmites with glows, parallax 0.15")
