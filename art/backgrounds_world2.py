"""World 2 (Sunbaked Canyon) parallax backgrounds and its boss arena.

Layers as world 1's (art/backgrounds.py): Sky, Clouds, Far, Mid, Near, each 2048 px wide and
seamless left to right; far layers carry no dark outline. The arena: Sky, Far, Mid.
"""

import math

import palette as P
import svgkit as K
from backgrounds import WIDTH, _rand, _tiled, sky

W = P.WORLDS[2]


def mesa(d, x, base, w, h, col, shade, cap=None):
    """A flat-topped butte with sloping sides and one shaded band of strata."""
    top = base - h
    d.fill(K.poly([(x - w / 2 - h * 0.35, base), (x - w / 2, top + 10), (x - w / 2 + 14, top),
                   (x + w / 2 - 14, top), (x + w / 2, top + 10), (x + w / 2 + h * 0.35, base)]),
           col)
    d.fill(K.poly([(x + w * 0.1, top), (x + w / 2 - 14, top), (x + w / 2, top + 10),
                   (x + w / 2 + h * 0.35, base), (x + w * 0.25, base)]), shade)
    for k in (0.35, 0.62):
        y = top + h * k
        d.fill(K.rrect(x - w / 2 - h * k * 0.35, y, w + h * k * 0.7, 10, 0), shade, opacity=0.6)
    if cap:
        d.fill(K.rrect(x - w / 2 + 6, top - 1, w - 12, 8, 4), cap)


def clouds():
    rnd = _rand(5)
    bits = [(k * WIDTH / 5 + rnd() * 160, 80 + rnd() * 220, 0.7 + rnd() * 0.5) for k in range(5)]

    def draw(d):
        for x, y, s in bits:
            d.begin(x, y, sx=s, sy=s)
            streak = K.blob([(-170, 16), (-120, -8), (-40, -22), (60, -20), (150, -4), (180, 16)],
                            1.0)
            d.fill(streak, W["cloud"][1])
            d.begin(-8, -6)
            d.fill(streak, W["cloud"][0])
            d.end()
            d.end()
    return _tiled(draw)


def far():
    def draw(d):
        # a big low sun, then distant mesas
        d.fill(K.circle(640, 170, 120), "#fff1c4", opacity=0.85)
        for k in range(5):
            x = k * WIDTH / 5 + 120
            mesa(d, x, 560, 240 + (k * 73 % 4) * 50, 300 + (k * 41 % 3) * 60, W["far"][0],
                 W["far"][1])
        d.fill(f"M0,470H{WIDTH}V560H0Z", W["far"][1])
    return _tiled(draw)


def mid():
    rnd = _rand(17)
    spires = [(k * WIDTH / 7 + rnd() * 100, 230 + rnd() * 130, 50 + rnd() * 36) for k in range(7)]

    def draw(d):
        edge = K.mix(W["mid"][1], P.OUTLINE, 0.45)
        for x, h, w in spires:
            # a hoodoo: stacked rounded rock lumps narrowing upwards, a cap stone on top
            lumps = 3
            for j in range(lumps):
                y1 = 520 - h * j / lumps
                y0 = 520 - h * (j + 1) / lumps - 8
                hw = w * (1 - 0.2 * j) * (0.92 if j % 2 else 1.0)
                d.shape(K.blob([(x - hw, y1), (x - hw * 1.08, (y0 + y1) / 2), (x - hw * 0.8, y0),
                                (x + hw * 0.8, y0), (x + hw * 1.08, (y0 + y1) / 2),
                                (x + hw, y1)], 0.7), W["mid"][0], W["mid"][1], depth=12, ow=4,
                        oc=edge)
            d.shape(K.ellipse(x, 520 - h - 6, w * 0.95, 16), W["stone"][0], W["stone"][1],
                    depth=5, ow=4, oc=edge)
        n = 64
        pts = [(WIDTH * i / n, 420 - 30 * math.sin(2 * math.pi * i / n * 3 + 0.4)) for i in
               range(n + 1)]
        line = K.blob(pts, 1.0, closed=False)
        d.stroke(line, edge, 8)
        d.fill(line + f"L{WIDTH},520L0,520Z", W["grass"][1])
        d.fill(K.blob([(x, y + 26) for x, y in pts], 1.0, closed=False) + f"L{WIDTH},520L0,520Z",
               W["grass"][0])
        for k in range(24):
            x = (k * 89) % WIDTH + 30
            d.fill(K.ellipse(x, 470 + (k * 37) % 40, 7, 3), W["dirt"][0], opacity=0.6)
    return _tiled(draw)


def near():
    cac, cacs = "#6fb35a", "#4d8d40"

    def draw(d):
        edge = K.mix(W["near"][1], P.OUTLINE, 0.6)
        for k in range(16):
            x = k * WIDTH / 16
            h = 70 + 40 * math.sin(k * 1.9) + 20 * math.cos(k * 0.7)
            d.shape(K.poly([(x - 80, 300), (x - 64, 300 - h * 0.7), (x - 20, 300 - h),
                            (x + 36, 300 - h * 0.9), (x + 70, 300 - h * 0.5), (x + 84, 300)]),
                    W["near"][0], W["near"][1], depth=14, ow=5, oc=edge)
            if k % 4 == 1:
                cx, base = x + 10, 300 - h * 0.85
                ce = K.mix(cacs, P.OUTLINE, 0.6)
                d.limb([(cx, base - 40), (cx - 24, base - 40), (cx - 24, base - 70)], cac, 14,
                       ow=4)
                d.limb([(cx, base - 60), (cx + 22, base - 60), (cx + 22, base - 88)], cac, 14,
                       ow=4)
                d.shape(K.rrect(cx - 13, base - 120, 26, 124, 13), cac, cacs, depth=6, ow=4,
                        oc=ce)
    return _tiled(draw)


def boss_far():
    def draw(d):
        # a red dusk over a sunken temple in the canyon
        d.fill(K.circle(1500, 200, 140), "#ffcf6a", opacity=0.9)
        for k in range(4):
            x = k * WIDTH / 4 + 260
            mesa(d, x, 600, 300, 260 + (k % 2) * 80, "#b4573a", "#8f3f2c")
        tx = 900
        d.fill(K.poly([(tx - 260, 600), (tx - 220, 330), (tx + 220, 330), (tx + 260, 600)]),
               "#7a3a2c")
        d.fill(K.poly([(tx - 240, 330), (tx, 230), (tx + 240, 330)]), "#6a3026")
        for k in range(5):
            d.fill(K.rrect(tx - 190 + k * 84, 360, 40, 240, 6), "#8f4a36")
        d.fill(K.rrect(tx - 28, 440, 56, 160, 28), "#ffcf4a", opacity=0.8)
    return _tiled(draw)


def boss_mid():
    def draw(d):
        edge = "#3e1c18"
        for k in range(6):
            x = k * WIDTH / 6 + 120
            d.shape(K.rrect(x - 36, 200, 72, 320, 8), "#c2623f", "#94452f", depth=12, ow=5,
                    oc=edge)
            d.shape(K.rrect(x - 48, 180, 96, 30, 6), "#e3b38a", "#bf8a62", depth=5, ow=5, oc=edge)
            for j in range(3):
                d.fill(K.rrect(x - 20, 250 + j * 80, 40, 10, 4), "#94452f")
            d.fill(K.circle(x, 150, 40), "#ffcf4a", opacity=0.25)
            d.shape(K.blob([(x - 12, 176), (x, 136), (x + 12, 176)], 0.8), "#ff8a2a", None, ow=3,
                    oc=edge)
        d.fill(f"M0,480H{WIDTH}V520H0Z", "#5a2a22")
    return _tiled(draw)


def register(reg):
    reg.layer("Backgrounds/World2Sky", sky(W["sky_top"], W["sky_bottom"]), 64, 720,
              "world 2 sky: stretch over the whole view (no scrolling)")
    reg.layer("Backgrounds/World2Clouds", clouds(), WIDTH, 420, "warm wisps of cloud, drifting")
    reg.layer("Backgrounds/World2Far", far(), WIDTH, 560, "low sun and far mesas, parallax 0.05")
    reg.layer("Backgrounds/World2Mid", mid(), WIDTH, 520, "hoodoos over a sand plain, parallax 0.12")
    reg.layer("Backgrounds/World2Near", near(), WIDTH, 300, "red rocks and saguaros, parallax 0.25")
    reg.layer("Backgrounds/Boss2Sky", sky("#5a1f33", "#ff8a4a"), 64, 720,
              "world 2 boss arena sky: stretch over the view")
    reg.layer("Backgrounds/Boss2Far", boss_far(), WIDTH, 600,
              "boss arena: dusk sun and a sunken temple, parallax 0.05")
    reg.layer("Backgrounds/Boss2Mid", boss_mid(), WIDTH, 520,
              "boss arena: carved pillars and torches, parallax 0.15")
