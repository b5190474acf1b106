"""Parallax backgrounds: world 1 (Bramble Meadow) and the world 1 boss arena.

Each layer is one picture 2048 px wide that repeats left to right without a seam (everything
near an edge is drawn again one width over). Far layers have no dark outline, only a darker
tint of their own colour, so the playfield with its dark outlines stands in front.
Stack, back to front: Sky, Clouds, Far, Mid, Near; bottoms aligned with the bottom of the view.
"""

import math

import palette as P
import svgkit as K
from svgkit import Drawing

WIDTH = 2048


def _tiled(draw_fn, width=WIDTH):
    d = Drawing("bg")
    for off in (-width, 0, width):
        d.begin(off, 0)
        draw_fn(d)
        d.end()
    return d


def _rand(seed):
    state = [seed * 2654435761 % 4294967296]

    def nxt():
        state[0] = (state[0] * 1103515245 + 12345) % 2147483648
        return state[0] / 2147483648.0
    return nxt


def sky(top, bottom, h=720, stars=False):
    d = Drawing("sky")
    d.defs.append(f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                  f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
                  f'</linearGradient>')
    d.raw(f'<rect x="0" y="0" width="64" height="{h}" fill="url(#g)"/>')
    del stars
    return d


def hills(d, base_y, amp, period, color, shade, phase=0.0, seed=1, h=560, outline=None, ow=0):
    n = 64
    pts = []
    for i in range(n + 1):
        x = WIDTH * i / n
        y = base_y - amp * (0.6 * math.sin(2 * math.pi * x / period + phase) +
                            0.4 * math.sin(2 * math.pi * x / (period / 2.3) + phase * 1.7))
        pts.append((x, y))
    path = K.blob(pts, 1.0, closed=False) + f"L{WIDTH},{h}L0,{h}Z"
    if outline:
        d.stroke(K.blob(pts, 1.0, closed=False), outline, ow * 2)
    d.fill(path, color)
    # one shade: a lower band following the same line
    pts2 = [(x, y + 26) for x, y in pts]
    d.fill(K.blob(pts2, 1.0, closed=False) + f"L{WIDTH},{h}L0,{h}Z", shade)
    del seed


def world1_clouds():
    w = P.WORLDS[1]
    rnd = _rand(3)
    clouds = []
    for k in range(7):
        clouds.append((k * WIDTH / 7 + rnd() * 120, 60 + rnd() * 260, 0.6 + rnd() * 0.6))

    def draw(d):
        for x, y, s in clouds:
            d.begin(x, y, sx=s, sy=s)
            puff = K.blob([(-120, 30), (-110, -10), (-70, -40), (-20, -70), (40, -60), (90, -30),
                           (130, 0), (120, 34)], 1.0)
            d.fill(puff, w["cloud"][1])
            d.begin(-6, -8)
            d.fill(puff, w["cloud"][0])
            d.end()
            d.end()
    return _tiled(draw)


def world1_far():
    w = P.WORLDS[1]

    def draw(d):
        # soft blue mountains with snowy caps, then a band of far hills
        for k in range(6):
            x = k * WIDTH / 6 + 80
            hgt = 300 + (k * 97 % 5) * 40
            d.fill(K.blob([(x - 260, 560), (x - 90, 560 - hgt * 0.7), (x, 560 - hgt),
                           (x + 110, 560 - hgt * 0.75), (x + 280, 560)], 0.6), "#a9cde8")
            d.fill(K.blob([(x + 10, 560 - hgt + 6), (x + 110, 560 - hgt * 0.75),
                           (x + 280, 560), (x + 60, 560)], 0.6), "#93bcdc")
            d.fill(K.blob([(x - 60, 560 - hgt * 0.8), (x, 560 - hgt), (x + 70, 560 - hgt * 0.82),
                           (x + 30, 560 - hgt * 0.74), (x - 10, 560 - hgt * 0.8)], 0.5),
                   "#f4fbff")
        hills(d, 440, 40, 1024, w["far"][0], w["far"][1], 0.5)
    return _tiled(draw)


def tree_round(d, x, y, s, col, shade, trunk=("#8a5a3a", "#6a4028"), ow=4.0):
    d.begin(x, y, sx=s, sy=s)
    d.shape(K.rrect(-10, -60, 20, 62, 6), trunk[0], trunk[1], depth=4, ow=ow / s,
            oc=K.mix(trunk[1], P.OUTLINE, 0.5))
    d.shape(K.blob([(-52, -70), (-46, -112), (-10, -140), (30, -132), (54, -100), (50, -64),
                    (0, -48)], 1.0), col, shade, depth=12, ow=ow / s, oc=K.mix(shade, P.OUTLINE,
                                                                                0.45))
    d.end()


def world1_mid():
    w = P.WORLDS[1]
    rnd = _rand(11)
    trees = [(k * WIDTH / 9 + rnd() * 90, 0.8 + rnd() * 0.5) for k in range(9)]

    def draw(d):
        n = 64
        pts = []
        for i in range(n + 1):
            x = WIDTH * i / n
            pts.append((x, 330 - 60 * math.sin(2 * math.pi * x / 1024 + 1.3) -
                        30 * math.sin(2 * math.pi * x / 512)))

        def yat(x):
            x = x % WIDTH
            return 330 - 60 * math.sin(2 * math.pi * x / 1024 + 1.3) - 30 * math.sin(
                2 * math.pi * x / 512)
        for x, s in trees:
            tree_round(d, x, yat(x) + 20, s, w["mid"][0], w["mid"][1])
        line = K.blob(pts, 1.0, closed=False)
        d.stroke(line, K.mix(w["mid"][1], P.OUTLINE, 0.45), 8)
        d.fill(line + f"L{WIDTH},520L0,520Z", w["mid"][0])
        d.fill(K.blob([(x, y + 30) for x, y in pts], 1.0, closed=False) + f"L{WIDTH},520L0,520Z",
               w["mid"][1])
        # flower dots on the hill
        for k in range(40):
            x = (k * 151) % WIDTH + 20
            y = yat(x) + 50 + (k * 37) % 120
            d.fill(K.circle(x, y, 5), w["accent"][k % 2], opacity=0.9)
    return _tiled(draw)


def world1_near():
    w = P.WORLDS[1]

    def draw(d):
        n = 32
        for k in range(n):
            x = k * WIDTH / n
            h = 110 + 40 * math.sin(k * 1.7) + 30 * math.cos(k * 0.9)
            d.shape(K.blob([(x - 90, 300), (x - 80, 300 - h * 0.6), (x - 30, 300 - h),
                            (x + 40, 300 - h * 0.9), (x + 90, 300 - h * 0.5), (x + 100, 300)],
                           1.0), w["near"][0], w["near"][1], depth=14, ow=5,
                    oc=K.mix(w["near"][1], P.OUTLINE, 0.6))
            if k % 3 == 0:
                for j in range(3):
                    bx, by = x - 30 + j * 22, 300 - h * 0.7 + (j % 2) * 16
                    d.fill(K.circle(bx, by, 7), "#7a2a6a")
                    d.fill(K.circle(bx - 2, by - 2, 2), "#ffffff")
    return _tiled(draw)


def boss1_far():
    def draw(d):
        # jagged dusk mountains with a ruined keep on one peak
        pts = []
        for i in range(33):
            x = WIDTH * i / 32
            y = 420 - (180 if i % 2 == 0 else 60) - 60 * math.sin(i * 0.7)
            pts.append((x, y))
        d.fill(K.poly(pts + [(WIDTH, 600), (0, 600)]), "#5a3f7a")
        d.fill(K.poly([(x, y + 40) for x, y in pts] + [(WIDTH, 600), (0, 600)]), "#4a3268")
        kx = 1200
        d.fill(K.circle(420, 110, 56), "#fff1c8")
        d.fill(K.poly([(kx - 90, 600), (kx - 90, 120), (kx - 60, 120), (kx - 60, 90), (kx - 30, 90),
                       (kx - 30, 120), (kx + 30, 120), (kx + 30, 60), (kx + 50, 30), (kx + 70, 60),
                       (kx + 70, 600)]), "#3a2856")
        for wx, wy in ((kx - 50, 170), (kx + 40, 110), (kx + 10, 200)):
            d.fill(K.rrect(wx, wy, 14, 22, 6), "#ffcf4a")
    return _tiled(draw)


def boss1_mid():
    def draw(d):
        # dark pines and broken pillars with torches
        for k in range(14):
            x = k * WIDTH / 14 + 40
            h = 240 + (k * 53 % 7) * 20
            col, shade = ("#2f4a5a", "#24394a")
            for j in range(3):
                y0 = 480 - j * h / 4
                wdt = 90 - j * 22
                d.shape(K.poly([(x - wdt, y0), (x, y0 - h / 2.2), (x + wdt, y0)]), col, shade,
                        depth=10, ow=4, oc="#18222c")
        for k in range(4):
            x = k * WIDTH / 4 + 200
            d.shape(K.rrect(x - 30, 220, 60, 280, 6), "#6b5d70", "#4a3f52", depth=10, ow=5,
                    oc="#241f2a")
            d.shape(K.rrect(x - 40, 200, 80, 30, 6), "#6b5d70", "#4a3f52", depth=5, ow=5,
                    oc="#241f2a")
            d.fill(K.circle(x, 180, 40), "#ffcf4a", opacity=0.25)
            d.shape(K.blob([(x - 12, 196), (x, 156), (x + 12, 196)], 0.8), "#ff8a2a", None, ow=3,
                    oc="#241f2a")
        d.fill(f"M0,480H{WIDTH}V520H0Z", "#1f2a34")
    return _tiled(draw)


def register(reg):
    w = P.WORLDS[1]
    reg.layer("Backgrounds/World1Sky", sky(w["sky_top"], w["sky_bottom"]), 64, 720,
              "world 1 sky: stretch over the whole view (no scrolling)")
    reg.layer("Backgrounds/World1Clouds", world1_clouds(), WIDTH, 420,
              "clouds, top of the view; drift (ImageScrolling) or parallax 0.02")
    reg.layer("Backgrounds/World1Far", world1_far(), WIDTH, 560, "far mountains, parallax 0.05")
    reg.layer("Backgrounds/World1Mid", world1_mid(), WIDTH, 520, "hills and trees, parallax 0.12")
    reg.layer("Backgrounds/World1Near", world1_near(), WIDTH, 300,
              "bramble hedge, parallax 0.25, bottom of the view")
    reg.layer("Backgrounds/Boss1Sky", sky("#2f2457", "#c0607a"), 64, 720,
              "world 1 boss arena sky: stretch over the view")
    reg.layer("Backgrounds/Boss1Far", boss1_far(), WIDTH, 600,
              "boss arena mountains and keep, parallax 0.05")
    reg.layer("Backgrounds/Boss1Mid", boss1_mid(), WIDTH, 520,
              "boss arena pines and torches, parallax 0.15")
