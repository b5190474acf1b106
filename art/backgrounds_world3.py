"""World 3 (Frostcap Peaks) parallax backgrounds and its boss arena.

Layers as world 1's (art/backgrounds.py): Sky, Clouds, Far, Mid, Near, each 2048 px wide and
seamless left to right; far layers carry no dark outline. The arena: Sky, Far, Mid.
"""

import math

import palette as P
import svgkit as K
from backgrounds import WIDTH, _rand, _tiled, sky

W = P.WORLDS[3]
SNOW = ("#f4fbff", "#c9dcf0")


def peak(d, x, base, w, h, col, shade, snow, cap=0.38):
    """A sharp mountain with a lit left face, a shaded right face and a snow cap."""
    top = (x, base - h)
    d.fill(K.poly([(x - w, base), top, (x + w, base)]), col)
    d.fill(K.poly([top, (x + w, base), (x + w * 0.15, base)]), shade)
    c = cap
    zig = [(x - w * c, base - h * (1 - c)), (x - w * c * 0.5, base - h * (1 - c * 0.7)),
           (x, base - h * (1 - c * 1.1)), (x + w * c * 0.5, base - h * (1 - c * 0.6)),
           (x + w * c, base - h * (1 - c))]
    d.fill(K.poly([top] + list(reversed(zig))), snow)


def pine(d, x, base, s, col, shade, edge, ow=4.0):
    d.shape(K.rrect(x - 7 * s, base - 20 * s, 14 * s, 22 * s, 3), "#7d5640", None, ow=ow,
            oc=edge)
    for j in range(3):
        y0 = base - 18 * s - j * 30 * s
        w = (46 - j * 11) * s
        d.shape(K.poly([(x - w, y0), (x, y0 - 50 * s), (x + w, y0)]), col, shade, depth=6, ow=ow,
                oc=edge)
        d.fill(K.poly([(x - w * 0.55, y0 - 16 * s), (x, y0 - 48 * s), (x + w * 0.3, y0 - 22 * s),
                       (x, y0 - 26 * s)]), SNOW[0])


def clouds():
    rnd = _rand(8)
    puffs = [(k * WIDTH / 6 + rnd() * 120, 70 + rnd() * 220, 0.6 + rnd() * 0.5) for k in range(6)]
    flakes = [(rnd() * WIDTH, rnd() * 400, 3 + rnd() * 4) for _ in range(90)]

    def draw(d):
        for x, y, s in puffs:
            d.begin(x, y, sx=s, sy=s)
            puff = K.blob([(-120, 30), (-110, -10), (-70, -40), (-20, -70), (40, -60), (90, -30),
                           (130, 0), (120, 34)], 1.0)
            d.fill(puff, W["cloud"][1])
            d.begin(-6, -8)
            d.fill(puff, W["cloud"][0])
            d.end()
            d.end()
        for x, y, r in flakes:
            d.fill(K.circle(x, y, r), "#ffffff", opacity=0.85)
    return _tiled(draw)


def far():
    def draw(d):
        for k in range(7):
            x = k * WIDTH / 7 + 60
            h = 330 + (k * 89 % 5) * 40
            peak(d, x, 560, 200 + (k % 3) * 40, h, W["far"][0], W["far"][1], "#ffffff")
        n = 64
        pts = [(WIDTH * i / n, 470 - 24 * math.sin(2 * math.pi * i / n * 2 + 0.8)) for i in
               range(n + 1)]
        d.fill(K.blob(pts, 1.0, closed=False) + f"L{WIDTH},560L0,560Z", "#e3eefc")
    return _tiled(draw)


def mid():
    rnd = _rand(21)
    trees = [(k * WIDTH / 12 + rnd() * 80, 0.8 + rnd() * 0.6) for k in range(12)]

    def yat(x):
        x = x % WIDTH
        return 340 - 50 * math.sin(2 * math.pi * x / 1024 + 0.4) - 26 * math.sin(
            2 * math.pi * x / 512)

    def draw(d):
        edge = K.mix(W["mid"][1], P.OUTLINE, 0.45)
        for x, s in trees:
            pine(d, x, yat(x) + 24, s, W["mid"][0], W["mid"][1], edge)
        pts = [(WIDTH * i / 64, yat(WIDTH * i / 64)) for i in range(65)]
        line = K.blob(pts, 1.0, closed=False)
        d.stroke(line, K.mix(SNOW[1], P.OUTLINE, 0.35), 8)
        d.fill(line + f"L{WIDTH},520L0,520Z", SNOW[0])
        d.fill(K.blob([(x, y + 40) for x, y in pts], 1.0, closed=False) + f"L{WIDTH},520L0,520Z",
               SNOW[1])
    return _tiled(draw)


def near():
    def draw(d):
        edge = K.mix(W["near"][1], P.OUTLINE, 0.6)
        for k in range(10):
            x = k * WIDTH / 10 + 40
            pine(d, x, 300, 1.3 + (k % 3) * 0.2, W["near"][0], W["near"][1], edge, ow=5)
        for k in range(16):
            x = k * WIDTH / 16
            h = 60 + 24 * math.sin(k * 1.3)
            d.shape(K.blob([(x - 90, 300), (x - 70, 300 - h * 0.7), (x, 300 - h),
                            (x + 70, 300 - h * 0.7), (x + 90, 300)], 1.0), SNOW[0], SNOW[1],
                    depth=12, ow=5, oc=K.mix(SNOW[1], P.OUTLINE, 0.5))
    return _tiled(draw)


def boss_far():
    def draw(d):
        # a green aurora over an ice fortress between two peaks
        for k, (y, col) in enumerate(((120, "#6ff0c0"), (170, "#8fd0ff"), (210, "#c08aff"))):
            pts = [(WIDTH * i / 32, y + 40 * math.sin(2 * math.pi * i / 16 + k)) for i in
                   range(33)]
            d.stroke(K.blob(pts, 1.0, closed=False), col, 30 - k * 6, opacity=0.45)
        for k in range(4):
            peak(d, k * WIDTH / 4 + 200, 600, 300, 420, "#4a5f8a", "#3a4c72", "#e3eefc")
        fx = 1100
        for (dx, w, h) in ((-150, 60, 300), (150, 60, 300), (0, 90, 380)):
            d.fill(K.poly([(fx + dx - w, 600), (fx + dx - w, 600 - h), (fx + dx, 600 - h - 80),
                           (fx + dx + w, 600 - h), (fx + dx + w, 600)]), "#9fc9ea")
            d.fill(K.poly([(fx + dx, 600 - h - 80), (fx + dx + w, 600 - h), (fx + dx + w, 600),
                           (fx + dx + w * 0.3, 600)]), "#7fa8d8")
        d.fill(K.rrect(fx - 150, 420, 300, 180, 0), "#9fc9ea")
        for wx, wy in ((fx - 20, 330), (fx - 170, 390), (fx + 130, 390)):
            d.fill(K.rrect(wx, wy, 40, 56, 20), "#ffe066")
    return _tiled(draw)


def boss_mid():
    def draw(d):
        edge = "#1c2a44"
        for k in range(7):
            x = k * WIDTH / 7 + 90
            h = 260 + (k * 37 % 4) * 40
            d.shape(K.poly([(x - 40, 520), (x - 26, 520 - h), (x, 520 - h - 50), (x + 26, 520 - h),
                            (x + 40, 520)]), "#bff0ff", "#7fcde8", depth=12, ow=5, oc=edge)
            d.fill(K.poly([(x - 14, 510), (x - 10, 520 - h + 20), (x - 4, 510)]), "#ffffff",
                   opacity=0.6)
        d.fill(f"M0,480H{WIDTH}V520H0Z", "#2a3c5c")
    return _tiled(draw)


def register(reg):
    reg.layer("Backgrounds/World3Sky", sky(W["sky_top"], W["sky_bottom"]), 64, 720,
              "world 3 sky: stretch over the whole view (no scrolling)")
    reg.layer("Backgrounds/World3Clouds", clouds(), WIDTH, 420, "clouds and snowflakes, drifting")
    reg.layer("Backgrounds/World3Far", far(), WIDTH, 560, "snow-capped peaks, parallax 0.05")
    reg.layer("Backgrounds/World3Mid", mid(), WIDTH, 520, "snowy hills and pines, parallax 0.12")
    reg.layer("Backgrounds/World3Near", near(), WIDTH, 300, "pines and snow banks, parallax 0.25")
    reg.layer("Backgrounds/Boss3Sky", sky("#0f1a3a", "#3a4c8a"), 64, 720,
              "world 3 boss arena sky: stretch over the view")
    reg.layer("Backgrounds/Boss3Far", boss_far(), WIDTH, 600,
              "boss arena: aurora over an ice fortress, parallax 0.05")
    reg.layer("Backgrounds/Boss3Mid", boss_mid(), WIDTH, 520,
              "boss arena: ice spires, parallax 0.15")
