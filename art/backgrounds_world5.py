"""World 5 (Cinder Keep) parallax backgrounds and its boss arena.

A fortress on a fire mountain at night: smoke and embers in the sky, a volcano far off, castle
towers with lit windows in the middle, dark rocks glowing with lava near by.
Layers as world 1's (art/backgrounds.py), each 2048 px wide and seamless left to right.
"""

import math

import palette as P
import svgkit as K
from backgrounds import WIDTH, _rand, _tiled, sky

W = P.WORLDS[5]
EMBER, LAVA = W["accent"]


def smoke():
    rnd = _rand(6)
    puffs = [(k * WIDTH / 6 + rnd() * 120, 80 + rnd() * 200, 0.7 + rnd() * 0.5) for k in range(6)]
    embers = [(rnd() * WIDTH, 60 + rnd() * 340, 2 + rnd() * 3) for _ in range(60)]

    def draw(d):
        for x, y, s in puffs:
            d.begin(x, y, sx=s, sy=s * 0.7)
            puff = K.blob([(-140, 30), (-120, -10), (-70, -36), (-10, -56), (50, -50), (100, -24),
                           (150, 4), (130, 34)], 1.0)
            d.fill(puff, W["cloud"][1])
            d.begin(-6, -8)
            d.fill(puff, W["cloud"][0])
            d.end()
            d.end()
        for x, y, r in embers:
            d.fill(K.circle(x, y, r * 2.2), LAVA, opacity=0.25)
            d.fill(K.circle(x, y, r), EMBER)
    return _tiled(draw)


def far():
    def draw(d):
        # the fire mountain, lava running down, a moon behind the smoke
        d.fill(K.circle(1600, 140, 70), "#ffd8b0", opacity=0.8)
        vx = 700
        d.fill(K.poly([(vx - 560, 560), (vx - 110, 160), (vx + 110, 160), (vx + 560, 560)]),
               W["far"][0])
        d.fill(K.poly([(vx + 20, 160), (vx + 110, 160), (vx + 560, 560), (vx + 140, 560)]),
               W["far"][1])
        d.fill(K.ellipse(vx, 160, 110, 22), LAVA)
        d.fill(K.circle(vx, 110, 120), LAVA, opacity=0.18)
        for (x0, x1, w) in ((-60, -260, 18), (30, 120, 14), (70, 330, 12)):
            d.stroke(f"M{vx + x0},{170}Q{vx + (x0 + x1) / 2 + 30},{360} {vx + x1},{540}", LAVA, w)
            d.stroke(f"M{vx + x0},{170}Q{vx + (x0 + x1) / 2 + 30},{360} {vx + x1},{540}", EMBER,
                     w * 0.35)
        for k in range(5):
            x = k * WIDTH / 5 + 1250 % (WIDTH / 5)
            h = 160 + (k * 53 % 3) * 40
            d.fill(K.poly([(x - 200, 560), (x - 40, 560 - h), (x + 40, 560 - h * 0.9),
                           (x + 200, 560)]), W["far"][1])
    return _tiled(draw)


def tower(d, x, base, w, h, col, shade, edge):
    d.shape(K.rrect(x - w / 2, base - h, w, h, 0), col, shade, depth=12, ow=4, oc=edge)
    for k in range(3):
        bx = x - w / 2 + k * w / 2.5
        d.shape(K.rrect(bx - 2, base - h - 24, w / 5, 26, 0), col, shade, depth=4, ow=4, oc=edge)
    for j in range(2):
        wy = base - h + 40 + j * 70
        if wy < base - 40:
            d.fill(K.rrect(x - 9, wy, 18, 30, 9), EMBER)


def mid():
    rnd = _rand(19)
    towers = [(k * WIDTH / 6 + rnd() * 120, 200 + rnd() * 120, 80 + rnd() * 40) for k in range(6)]

    def draw(d):
        edge = K.mix(W["mid"][1], P.OUTLINE, 0.5)
        d.shape(K.rrect(-20, 330, WIDTH + 40, 200, 0), W["mid"][0], W["mid"][1], depth=12, ow=4,
                oc=edge)
        for k in range(int(WIDTH / 64) + 1):
            d.shape(K.rrect(k * 64 - 2, 306, 34, 26, 0), W["mid"][0], W["mid"][1], depth=4, ow=4,
                    oc=edge)
        for x, h, w in towers:
            tower(d, x, 520, w, h + 180, W["mid"][0], W["mid"][1], edge)
        for k in range(12):
            x = k * WIDTH / 12 + 70
            d.fill(K.rrect(x, 380, 14, 24, 7), EMBER, opacity=0.9)
    return _tiled(draw)


def near():
    def draw(d):
        edge = K.mix(W["near"][1], P.OUTLINE, 0.4)
        for k in range(16):
            x = k * WIDTH / 16
            h = 80 + 40 * math.sin(k * 1.7) + 20 * math.cos(k * 1.1)
            d.shape(K.poly([(x - 84, 300), (x - 60, 300 - h * 0.6), (x - 20, 300 - h),
                            (x + 30, 300 - h * 0.85), (x + 70, 300 - h * 0.4), (x + 88, 300)]),
                    W["near"][0], W["near"][1], depth=14, ow=5, oc=edge)
            if k % 3 == 0:
                crack = f"M{x - 20},{300 - h + 10}l14,24l-10,20l16,26"
                d.stroke(crack, LAVA, 7)
                d.stroke(crack, EMBER, 3)
    return _tiled(draw)


def boss_far():
    def draw(d):
        # the throne hall of the keep: great arches opening on a lava sea
        for k in range(4):
            x = k * WIDTH / 4 + WIDTH / 8
            d.fill(K.rrect(x - 240, 120, 480, 480, 0), "#2a1f2a")
            d.fill(f"M{x - 170},600V300A170,170 0 0,1 {x + 170},300V600Z", "#ff7a2a")
            d.fill(f"M{x - 170},600V470H{x + 170}V600Z", LAVA)
            d.fill(f"M{x - 170},470Q{x},440 {x + 170},470V490H{x - 170}Z", EMBER)
    return _tiled(draw)


def boss_mid():
    def draw(d):
        edge = "#140c14"
        for k in range(8):
            x = k * WIDTH / 8 + 128
            d.shape(K.rrect(x - 34, 160, 68, 360, 4), "#4a3f52", "#362d3d", depth=12, ow=5,
                    oc=edge)
            d.shape(K.rrect(x - 46, 140, 92, 30, 4), "#6b5d70", "#4a3f52", depth=5, ow=5, oc=edge)
            d.shape(K.poly([(x - 20, 240), (x + 20, 240), (x + 20, 330), (x, 316), (x - 20, 330)]),
                    P.C["red"][0], P.C["red"][1], depth=5, ow=4, oc=edge)
        d.fill(f"M0,480H{WIDTH}V520H0Z", "#1a1218")
    return _tiled(draw)


def register(reg):
    reg.layer("Backgrounds/World5Sky", sky(W["sky_top"], W["sky_bottom"]), 64, 720,
              "world 5 night sky: stretch over the whole view (no scrolling)")
    reg.layer("Backgrounds/World5Clouds", smoke(), WIDTH, 420, "smoke and embers, drifting")
    reg.layer("Backgrounds/World5Far", far(), WIDTH, 560, "the fire mountain, parallax 0.05")
    reg.layer("Backgrounds/World5Mid", mid(), WIDTH, 520, "keep walls and towers, parallax 0.12")
    reg.layer("Backgrounds/World5Near", near(), WIDTH, 300, "dark rocks with lava cracks, "
              "parallax 0.25")
    reg.layer("Backgrounds/Boss5Sky", sky("#1a0a14", "#6a1f1f"), 64, 720,
              "world 5 boss arena sky: stretch over the view")
    reg.layer("Backgrounds/Boss5Far", boss_far(), WIDTH, 600,
              "boss arena: throne hall arches over a lava sea, parallax 0.05")
    reg.layer("Backgrounds/Boss5Mid", boss_mid(), WIDTH, 520,
              "boss arena: pillars with banners, parallax 0.15")
