"""Level objects: golds, bullet pick-ups, boosters, health, blocks and debris, springs, flames,
spikes, the finish flag and castle, check points, platforms, the ad-gift board and effects.

World scale (128 px per unit). Pick-ups and effects have their pivot at the centre; things that
stand on the ground (spring, flame jet, flag pole, castle, check point) at the bottom centre;
blocks and platforms at their centre.
"""

import math

import icons as I
import palette as P
import svgkit as K
from svgkit import Drawing

ATLAS = "Items"
W1 = P.WORLDS[1]
OW = 6.0


def icon_at(kind, scale, d=None, ow=OW):
    d = d or Drawing("ic")
    d.begin(0, 0, sx=scale, sy=scale)
    I.KINDS[kind](d, ow / scale)
    d.end()
    return d


def gold_frames(double=False):
    out = []
    for i in range(8):
        spin = math.cos(i / 8.0 * 2 * math.pi)
        d = Drawing("gd")
        s = 0.72
        if double:
            d.begin(0, 0, sx=s * 1.08, sy=s * 1.08)
            d.fill(K.circle(0, 0, 52), "#ffb3e6", opacity=0.35)
            I.gold_coin(d, spin, OW / s)
            d.end()
            if abs(spin) > 0.3:
                I.text(d, 22, 34, "x2", 26, "#ffffff", ow=3.5)
        else:
            d.begin(0, 0, sx=s, sy=s)
            I.gold_coin(d, spin, OW / s)
            d.end()
        if i in (1, 2):
            I.sparkle(d, -22, -24, 9)
        out.append(d)
    return out


def collected_frames(kind_draw, n=6):
    out = []
    for i in range(n):
        t = i / (n - 1)
        d = Drawing("cl")
        s = 0.72 * (1 + 0.3 * t)
        d.begin(0, -40 * t, sx=s, sy=s, opacity=1 - t * 0.85)
        kind_draw(d)
        d.end()
        for k in range(4):
            a = math.radians(k * 90 + 45 + t * 60)
            r = 20 + 40 * t
            I.sparkle(d, math.cos(a) * r, -40 * t + math.sin(a) * r, 10 * (1 - t) + 3,
                      "#fff6a0")
        out.append(d)
    return out


def bullet_pickup_frames():
    out = []
    for i in range(6):
        t = i / 6.0
        d = Drawing("bp")
        bob = math.sin(t * 2 * math.pi) * 5
        d.fill(K.circle(0, bob, 40), "#ffe46a", opacity=0.22 + 0.1 * math.sin(t * 2 * math.pi))
        for (x, y, r) in ((-14, 8, -25), (14, 8, 25), (0, -10, 0)):
            d.begin(x, y + bob, r=r, sx=0.42, sy=0.42)
            I.seed_bullet(d, OW / 0.42)
            d.end()
        out.append(d)
    return out


def booster_frames(kind):
    out2 = []
    for i in range(6):
        t = i / 6.0
        d = Drawing("bo")
        bob = math.sin(t * 2 * math.pi) * 5
        d.begin(0, bob)
        d.begin(0, 0, r=t * 60)
        I.rays(d, 62, 10, "#fff3b0", 0.45)
        d.end()
        d.shape(K.circle(0, 0, 46), "#ffffff", "#d6f0ff", depth=7, ow=OW, opacity=0.92)
        d.begin(0, 0, sx=0.62, sy=0.62)
        I.KINDS[kind](d, OW / 0.62)
        d.end()
        d.fill(K.ellipse(-22, -24, 8, 12), "#ffffff", opacity=0.7)
        d.end()
        out2.append(d)
    return out2


def health_frames():
    out = []
    for i in range(6):
        t = i / 6.0
        d = Drawing("he")
        s = 0.62 * (1 + 0.07 * math.sin(t * 2 * math.pi))
        d.begin(0, 0, sx=s, sy=s)
        I.heart(d, ("#ff7eb0", "#d9528a"), OW / s)
        d.end()
        if i in (2, 3):
            I.sparkle(d, 22, -22, 8)
        out.append(d)
    return out


# ---- blocks -----------------------------------------------------------------------------------

def brick_block(d, dy=0):
    base, shade = W1["dirt"]
    d.begin(0, dy)
    d.shape(K.rrect(-62, -62, 124, 124, 14), base, shade, depth=12, ow=OW)
    mortar = K.mix(shade, P.OUTLINE, 0.35)
    for y in (-21, 21):
        d.stroke(f"M-56,{y}H56", mortar, 5)
    for (x, y0, y1) in ((-20, -56, -21), (24, -56, -21), (0, -21, 21), (-36, 21, 56), (30, 21, 56)):
        d.stroke(f"M{x},{y0}V{y1}", mortar, 5)
    d.fill(K.rrect(-52, -54, 30, 8, 4), "#ffffff", opacity=0.35)
    d.end()


def award_block(d, t=0.0, dy=0, used=False):
    d.begin(0, dy)
    if used:
        d.shape(K.rrect(-62, -62, 124, 124, 14), "#b9a48a", "#8f7a62", depth=12, ow=OW)
        for (x, y) in ((-44, -44), (44, -44), (-44, 44), (44, 44)):
            d.shape(K.circle(x, y, 6), "#8f7a62", None, ow=3)
    else:
        g, gs = P.C["gold"]
        d.shape(K.rrect(-62, -62, 124, 124, 14), g, gs, depth=12, ow=OW)
        for (x, y) in ((-44, -44), (44, -44), (-44, 44), (44, 44)):
            d.shape(K.circle(x, y, 6), "#fff3b0", None, ow=3)
        # a star that breathes and glints
        s = 1.0 + 0.08 * math.sin(t * 2 * math.pi)
        d.begin(0, 2, sx=s, sy=s)
        d.shape(K.rounded_star(0, 0, 36, 17), "#ffffff", "#ffe7a0", depth=5, ow=OW * 0.8)
        d.end()
        gx = -70 + 180 * t
        d.clipped(K.rrect(-62, -62, 124, 124, 14),
                  lambda: d.fill(K.poly([(gx, -70), (gx + 22, -70), (gx - 18, 70),
                                         (gx - 40, 70)]), "#ffffff", opacity=0.45))
    d.end()


def stone_block(d, dy=0):
    base, shade = W1["stone"]
    d.begin(0, dy)
    d.shape(K.rrect(-62, -62, 124, 124, 14), base, shade, depth=12, ow=OW)
    d.shape(K.rrect(-44, -44, 88, 88, 10), K.mix(base, "#ffffff", 0.18), None, ow=3.5)
    d.end()


def bump(dy_list, fn):
    out = []
    for dy in dy_list:
        d = Drawing("bk")
        fn(d, dy)
        out.append(d)
    return out


def debris(i):
    d = Drawing("db")
    base, shade = W1["dirt"]
    shapes = [[(-26, -22), (20, -26), (28, 14), (-18, 24)],
              [(-24, -14), (24, -24), (20, 22), (-28, 18)],
              [(-22, -26), (26, -10), (14, 26), (-26, 12)],
              [(-28, -8), (8, -26), (26, 18), (-12, 24)]]
    d.shape(K.poly(shapes[i]), base, shade, depth=6, ow=5)
    return d


# ---- spring, flame, spikes ----------------------------------------------------------------------

def spring(compress):
    """Spring standing on the ground; compress 0 (rest) .. 1 (flat), negative stretches."""
    d = Drawing("sp")
    h = 46 * (1 - compress * 0.6)
    d.shape(K.rrect(-50, -24, 100, 24, 8), P.C["grey"][0], P.C["grey"][1], depth=5, ow=OW)
    n = 3
    for k in range(n):
        y0 = -24 - h * k / n
        y1 = -24 - h * (k + 1) / n
        d.limb([(-30, y0), (30, (y0 + y1) / 2), (-30, y1)], "#dfe6ee", 9, ow=5, smooth=False)
    top = -24 - h
    d.shape(K.rrect(-56, top - 26, 112, 26, 10), P.C["red"][0], P.C["red"][1], depth=6, ow=OW)
    d.fill(K.rrect(-46, top - 22, 40, 6, 3), "#ffffff", opacity=0.5)
    return d


def flame_base(d):
    base, shade = W1["stone"]
    d.shape(K.rrect(-40, -40, 80, 40, 8), P.C["dark"][0], P.C["dark"][1], depth=6, ow=OW)
    d.shape(K.rrect(-28, -52, 56, 16, 5), P.C["grey"][0], P.C["grey"][1], depth=4, ow=OW)
    d.fill(K.ellipse(0, -50, 16, 5), P.OUTLINE)
    del base, shade


def flame_frame(h, t):
    d = Drawing("fl")
    if h > 0:
        w = 30 + 6 * math.sin(t * 9)
        top = -52 - h
        outer = K.blob([(-w, -52), (-w * 0.8, -52 - h * 0.45), (-w * 0.35, -52 - h * 0.8),
                        (0, top), (w * 0.4, -52 - h * 0.75), (w * 0.85, -52 - h * 0.4),
                        (w, -52)], 0.9)
        d.shape(outer, P.C["fire"][0], P.C["fire"][1], depth=8, ow=OW)
        inner = K.blob([(-w * 0.55, -52), (-w * 0.4, -52 - h * 0.4), (0, -52 - h * 0.72),
                        (w * 0.45, -52 - h * 0.38), (w * 0.55, -52)], 0.9)
        d.fill(inner, P.C["flame"][0])
        d.fill(K.ellipse(0, -56 - h * 0.2, w * 0.22, h * 0.15), "#fff6d0")
    flame_base(d)
    return d


def spikes(d, n=2, w=128):
    step = w / n
    for k in range(n):
        x0 = -w / 2 + k * step
        d.shape(K.poly([(x0 + 4, 0), (x0 + step / 2, -54), (x0 + step - 4, 0)]),
                P.C["silver"][0], P.C["silver"][1], depth=7, ow=5)
    d.shape(K.rrect(-w / 2, -12, w, 14, 5), P.C["grey"][0], P.C["grey"][1], depth=3, ow=5)


# ---- flag, castle, check point ---------------------------------------------------------------

def flag_pole():
    d = Drawing("fp")
    d.shape(K.rrect(-34, -26, 68, 26, 8), W1["stone"][0], W1["stone"][1], depth=5, ow=OW)
    d.shape(K.rrect(-8, -500, 16, 478, 8), "#e6edf5", "#a9b6c6", depth=5, ow=OW)
    d.shape(K.circle(0, -508, 15), P.C["gold"][0], P.C["gold"][1], depth=5, ow=OW)
    return d


def banner(d, wave, furl=1.0):
    """The finish banner hanging from its ring at the origin (the pole's top, 3.75 units up)."""
    top = 0
    w = 150 * furl
    pts_top = []
    pts_bot = []
    for k in range(7):
        x = 8 + w * k / 6
        a = math.sin(wave + k * 0.9) * 10 * (k / 6)
        pts_top.append((x, top + a))
        pts_bot.append((x, top + 100 + a * 1.2))
    shape = K.blob(pts_top + list(reversed(pts_bot)), tension=0.6)
    d.shape(shape, P.C["hood"][0], P.C["hood"][1], depth=10, ow=OW)
    # star emblem and a berry-leaf stripe
    cx = 8 + w * 0.5
    cy = top + 50 + math.sin(wave + 3 * 0.9) * 5
    if furl > 0.4:
        d.begin(cx, cy, sx=furl, sy=1.0)
        d.shape(K.rounded_star(0, 0, 30, 14), P.C["gold"][0], P.C["gold"][1], depth=5, ow=5)
        d.end()


def flag_frames(mode):
    out = []
    if mode == "kaimen":
        for i in range(8):
            t = i / 7.0
            d = Drawing("fk")
            banner(d, t * 6, furl=0.12 + 0.88 * min(1.0, t * 1.4))
            if i >= 4:
                for k in range(5):
                    a = math.radians(k * 72 + i * 20)
                    I.sparkle(d, 90 + math.cos(a) * 90 * (t - 0.3), 50 + math.sin(a) * 60 * (t - 0.3),
                              14, "#fff6a0")
            out.append(d)
    else:
        for i in range(8):
            d = Drawing("fs")
            banner(d, i / 8.0 * 2 * math.pi)
            if i % 4 == 1:
                I.sparkle(d, 150, 10, 12, "#fff6a0")
            out.append(d)
    return out


def castle():
    d = Drawing("ca")
    st, sts = ("#eadfca", "#c7b597")
    mortar = "#b3a083"
    roof, roofs = P.C["hood"]

    def bricks(x0, y0, w, h):
        def pattern():
            for r in range(int(h // 34) + 1):
                y = y0 + r * 34
                d.stroke(f"M{x0},{y}H{x0 + w}", mortar, 3)
                off = 0 if r % 2 == 0 else 28
                for k in range(int(w // 56) + 2):
                    x = x0 + off + k * 56
                    d.stroke(f"M{x},{y}V{y + 34}", mortar, 3)
        d.clipped(K.rrect(x0, y0, w, h, 0), pattern)

    def tower(x, w, top, flag_col):
        d.shape(K.rrect(x, top, w, -top, 6), st, sts, depth=12, ow=OW)
        bricks(x + 4, top + 4, w - 8, -top - 8)
        for k in range(3):
            d.shape(K.rrect(x - 6 + k * (w + 12 - 26) / 2, top - 30, 26, 32, 4), st, sts, depth=4,
                    ow=OW)
        d.shape(K.poly([(x - 16, top - 26), (x + w / 2, top - 130), (x + w + 16, top - 26)]),
                roof, roofs, depth=12, ow=OW)
        d.shape(K.rrect(x + w / 2 - 3, top - 186, 6, 60, 3), "#e6edf5", None, ow=4)
        d.shape(K.poly([(x + w / 2 + 3, top - 184), (x + w / 2 + 52, top - 168),
                        (x + w / 2 + 3, top - 150)]), flag_col[0], flag_col[1], depth=4, ow=4)
        d.shape(f"M{x + w / 2 - 10},{top + 120}V{top + 96}A10,10 0 0,1 {x + w / 2 + 10},"
                f"{top + 96}V{top + 120}Z", "#4a3b52", None, ow=4)

    tower(-200, 80, -400, P.C["scarf"])
    tower(120, 80, -400, P.C["scarf"])
    # keep
    d.shape(K.rrect(-140, -330, 280, 330, 8), st, sts, depth=16, ow=OW)
    bricks(-136, -326, 272, 322)
    for k in range(6):
        x = -146 + k * 52
        d.shape(K.rrect(x, -366, 36, 40, 5), st, sts, depth=5, ow=OW)
    # central tower with the big flag
    d.shape(K.rrect(-46, -470, 92, 150, 6), st, sts, depth=10, ow=OW)
    bricks(-42, -466, 84, 142)
    d.shape(K.poly([(-62, -466), (0, -560), (62, -466)]), roof, roofs, depth=10, ow=OW)
    d.shape(K.rrect(-4, -640, 8, 90, 4), "#e6edf5", None, ow=4)
    d.shape(K.poly([(4, -636), (84, -612), (4, -588)]), P.C["tunic"][0], P.C["tunic"][1],
            depth=5, ow=5)
    d.shape(K.circle(0, -410, 22), "#ffe98a", "#ffcf4a", depth=4, ow=5)
    d.shape(K.rounded_star(0, -409, 14, 6), P.C["hood"][0], None, ow=3)
    # windows with warm light
    for x in (-104, 104):
        d.shape(f"M{x - 16},-120V-150A16,16 0 0,1 {x + 16},-150V-120Z", "#ffd86a", "#ffb23a",
                depth=4, ow=5)
        d.stroke(f"M{x},-166V-120", P.OUTLINE, 4)
    # door with arch, studs and a welcome banner
    door = "M-58,0 V-118 A58,58 0 0,1 58,-118 V0 Z"
    d.shape(K.rrect(-74, -196, 148, 196, 60), sts, None, ow=OW)
    d.shape(door, "#8a5433", "#623a22", depth=8, ow=OW)
    for x in (-30, 0, 30):
        d.stroke(f"M{x},-170V0", "#623a22", 4)
    d.shape(K.circle(-14, -64, 6), P.C["gold"][0], None, ow=3)
    d.shape(K.circle(14, -64, 6), P.C["gold"][0], None, ow=3)
    d.shape(K.poly([(-80, -262), (80, -262), (70, -236), (80, -210), (-80, -210), (-70, -236)]),
            P.C["leaf"][0], P.C["leaf"][1], depth=5, ow=5)
    for k in range(5):
        d.shape(K.rounded_star(-48 + k * 24, -236, 9, 4), P.C["gold"][0], None, ow=2.5)
    # bushes at the foot
    for x, s in ((-170, 1.0), (168, 0.9), (-110, 0.7)):
        d.shape(K.blob([(x - 46 * s, 0), (x - 40 * s, -34 * s), (x - 10 * s, -54 * s),
                        (x + 28 * s, -46 * s), (x + 48 * s, -18 * s), (x + 46 * s, 0)], 1.0),
                P.WORLDS[1]["near"][0], P.WORLDS[1]["near"][1], depth=8, ow=OW)
    return d


def checkpoint(lit):
    d = Drawing("cp")
    d.shape(K.rrect(-30, -22, 60, 22, 8), W1["stone"][0], W1["stone"][1], depth=4, ow=OW)
    d.shape(K.rrect(-9, -190, 18, 170, 6), W1["wood"][0], W1["wood"][1], depth=5, ow=OW)
    # lantern
    d.shape(K.rrect(-30, -262, 60, 72, 14), "#4a3b52" if not lit else "#ffe98a",
            None if not lit else "#ffcf4a", depth=6, ow=OW)
    d.shape(K.rrect(-36, -276, 72, 18, 8), P.C["hood"][0], P.C["hood"][1], depth=4, ow=OW)
    d.shape(K.rrect(-34, -196, 68, 12, 5), P.C["hood"][0], P.C["hood"][1], depth=3, ow=5)
    if lit:
        d.fill(K.circle(0, -226, 60), "#fff3a0", opacity=0.25)
    return d


def cp_flame(t):
    d = Drawing("cf")
    s = 1 + 0.12 * math.sin(t * 2 * math.pi)
    w = 14 + 3 * math.sin(t * 4 * math.pi)
    d.begin(0, 0, sx=1, sy=s)
    d.shape(K.blob([(-w, 0), (-w * 0.6, -22), (2 * math.sin(t * 6.28), -44), (w * 0.6, -22),
                    (w, 0), (0, 8)], 0.9), P.C["fire"][0], P.C["fire"][1], depth=5, ow=4)
    d.fill(K.blob([(-7, 0), (0, -24), (7, 0), (0, 5)], 0.9), P.C["flame"][0])
    d.end()
    return d


# ---- platforms ---------------------------------------------------------------------------------

def wood_platform(width_units, alpha=1.0, crack=0.0):
    d = Drawing("wp")
    w = 128 * width_units
    base, shade = W1["wood"]
    d.begin(0, 0, opacity=alpha)
    d.shape(K.rrect(-w / 2, -26, w, 52, 14), base, shade, depth=9, ow=OW)
    for k in range(1, int(width_units * 2)):
        x = -w / 2 + k * 64
        d.stroke(f"M{x},-20V20", shade, 4)
    for k in range(int(width_units * 2)):
        x = -w / 2 + 32 + k * 64
        d.shape(K.circle(x, -8, 4.5), "#6e4a2f", None, ow=0, outline=False)
    d.fill(K.rrect(-w / 2 + 10, -20, w - 20, 6, 3), "#ffffff", opacity=0.3)
    if crack > 0:
        d.stroke(f"M{-w * 0.2},-26L{-w * 0.12},-6L{-w * 0.2},10L{-w * 0.14},26", P.OUTLINE,
                 3 + 2 * crack)
        d.stroke(f"M{w * 0.22},-26L{w * 0.3},-2L{w * 0.22},26", P.OUTLINE, 3 + 2 * crack)
    d.end()
    return d


def stone_platform(width_units):
    d = Drawing("spf")
    w = 128 * width_units
    base, shade = W1["stone"]
    d.shape(K.rrect(-w / 2, -30, w, 60, 16), base, shade, depth=10, ow=OW)
    g, gs = W1["grass"]
    d.shape(K.blob([(-w / 2 - 4, -18), (-w / 2 + 4, -36), (w / 2 - 4, -36), (w / 2 + 4, -18),
                    (w / 2 - 10, -10), (-w / 2 + 10, -10)], 0.5), g, gs, depth=5, ow=OW)
    return d


def sink_platform():
    d = Drawing("sk")
    w = 256
    d.shape(K.rrect(-w / 2, -28, w, 56, 14), "#9fd6f5", "#6fb0d8", depth=9, ow=OW)
    for x in (-80, 0, 80):
        d.shape(K.poly([(x - 12, 12), (x, 22), (x + 12, 12)]), "#6fb0d8", None, ow=0,
                outline=False)
    d.stroke("M-100,-6H100", "#ffffff", 5, opacity=0.6)
    return d


# ---- ad gift board -------------------------------------------------------------------------

def adgift(mode):
    d = Drawing("ag")
    base, shade = W1["wood"]
    d.shape(K.rrect(-8, -80, 16, 80, 5), base, shade, ow=OW)
    d.shape(K.rrect(-70, -200, 140, 124, 18), base, shade, depth=10, ow=OW)
    d.shape(K.rrect(-56, -188, 112, 100, 12), "#fff3d6", "#f0d9a8", depth=5, ow=5)
    if mode == "random":
        d.begin(0, -138, sx=0.7, sy=0.7)
        # a gift box with a question mark
        d.shape(K.rrect(-44, -30, 88, 70, 10), P.C["purple"][0], P.C["purple"][1], depth=7,
                ow=OW / 0.7)
        d.shape(K.rrect(-50, -46, 100, 22, 8), P.C["purple"][0], P.C["purple"][1], depth=4,
                ow=OW / 0.7)
        d.shape(K.rrect(-9, -46, 18, 86, 3), P.C["gold"][0], None, ow=4 / 0.7)
        I.text(d, 0, 28, "?", 58, "#ffffff", ow=5)
        d.end()
    return d


def tips_bubble():
    d = Drawing("tp")
    d.shape("M-80,-120 H80 A20,20 0 0,1 100,-100 V-40 A20,20 0 0,1 80,-20 H20 L0,0 L-20,-20 "
            "H-80 A20,20 0 0,1 -100,-40 V-100 A20,20 0 0,1 -80,-120Z", "#ffffff", "#dfe9f5",
            depth=6, ow=OW)
    d.begin(-40, -70, sx=0.55, sy=0.55)
    I.video(d, OW / 0.55)
    d.end()
    d.shape(K.poly([(2, -84), (22, -70), (2, -56)]), P.C["green"][0], None, ow=4)
    d.begin(56, -70, sx=0.5, sy=0.5)
    d.shape(K.rrect(-40, -26, 80, 64, 10), P.C["purple"][0], P.C["purple"][1], depth=6,
            ow=OW / 0.5)
    d.shape(K.rrect(-46, -40, 92, 20, 6), P.C["purple"][0], P.C["purple"][1], ow=OW / 0.5)
    d.shape(K.rrect(-8, -40, 16, 78, 3), P.C["gold"][0], None, ow=4 / 0.5)
    d.end()
    return d


# ---- effects ------------------------------------------------------------------------------------

def poof(t):
    d = Drawing("pf")
    for k in range(6):
        a = math.radians(k * 60 + 15)
        r = 16 + 46 * t
        x, y = math.cos(a) * r, math.sin(a) * r
        d.shape(K.circle(x, y, (24 - 14 * t)), "#ffffff", "#d8d2e6", depth=5, ow=4,
                opacity=1 - t * 0.8)
    if t < 0.5:
        d.shape(K.poly(K.star_points(0, 0, 40 * (1 - t), 16 * (1 - t), 8)), "#fff3a0", None,
                ow=4)
    return d


def eat_sparkle(t):
    d = Drawing("es")
    d.fill(K.circle(0, 0, 20 + 50 * t), "#fff6a0", opacity=0.5 * (1 - t))
    d.stroke(K.circle(0, 0, 20 + 50 * t), "#ffffff", 8 * (1 - t) + 1, opacity=1 - t)
    for k in range(6):
        a = math.radians(k * 60 + 30 * t)
        r = 26 + 44 * t
        I.sparkle(d, math.cos(a) * r, math.sin(a) * r, 14 * (1 - t) + 4, "#ffe46a")
    return d


def one_shot(idle, shot, trigger, back=True):
    """An animator whose `trigger` plays `shot` once from the default state `idle` (and goes back
    at its end when `back`)."""
    shot_state = {"name": shot}
    if back:
        shot_state["transitions"] = [{"to": idle, "exitTime": 1}]
    return {"parameters": [{"name": trigger, "type": "trigger"}], "defaultState": idle,
            "states": [{"name": idle, "transitions": [{"to": shot,
                                                      "conditions": [{"parameter": trigger}]}]},
                       shot_state]}


def register(reg):
    a = ATLAS
    box = (-56, -56, 56, 56)
    reg.anim(a, "gold", "idle", gold_frames(), box, fps=12, loop=True,
             note="NormalSprite look; 0.56 units across")
    reg.anim(a, "gold", "collected",
             collected_frames(lambda d: I.gold_coin(d, 1.0, OW / 0.72)), (-80, -130, 80, 80),
             fps=20, loop=False)
    reg.anim(a, "gold_double", "idle", gold_frames(True), (-64, -64, 64, 64), fps=12, loop=True,
             note="DoubleSprete look")
    reg.anim(a, "bullet_pickup", "idle", bullet_pickup_frames(), (-56, -60, 56, 60), fps=10,
             loop=True, note="PlayerBullet")
    reg.anim(a, "bullet_pickup", "collected",
             collected_frames(lambda d: I.seed_bullet(d, OW / 0.72)), (-80, -130, 80, 80),
             fps=20, loop=False)
    # Taken: the collected state holds its last frame (the pick-up hides 0.3 s later).
    for obj in ("gold", "bullet_pickup"):
        reg.controller(obj, one_shot("idle", "collected", "collected", back=False))
    for kind in ("Shield", "RunShoes", "Magnetic", "BulletPack", "HealthPack"):
        reg.anim(a, f"booster_{kind}", "idle", booster_frames(kind), (-72, -80, 72, 80), fps=10,
                 loop=True, note=f"Booster pick-up of kind {kind}")
    reg.anim(a, "health", "idle", health_frames(), (-56, -56, 56, 56), fps=10, loop=True,
             note="Health pick-up")

    bbox = (-70, -92, 70, 70)
    reg.anim(a, "block_brick", "idle", bump([0], lambda d, dy: brick_block(d, dy)), bbox, fps=1,
             loop=True, note="Destroyable block (1 x 1), pivot at its centre")
    reg.anim(a, "block_brick", "headHit",
             bump([-10, -18, -8, 0], lambda d, dy: brick_block(d, dy)), bbox, fps=20, loop=False)
    reg.anim(a, "block_award", "idle", [award_block_frame(i / 6.0) for i in range(6)], bbox,
             fps=8, loop=True, note="block holding a treasure; \"haveIdleAni\" look")
    reg.anim(a, "block_award", "headHit",
             bump([-10, -18, -8, 0], lambda d, dy: award_block(d, 0.0, dy)), bbox, fps=20,
             loop=False)
    reg.anim(a, "block_used", "idle", bump([0], lambda d, dy: award_block(d, 0, dy, True)), bbox,
             fps=1, loop=True, note="finallySpriteRenderer: the used look")
    reg.anim(a, "block_stone", "idle", bump([0], lambda d, dy: stone_block(d, dy)), bbox, fps=1,
             loop=True, note="Undestroyable block before use")
    reg.anim(a, "block_stone", "headHit",
             bump([-10, -18, -8, 0], lambda d, dy: stone_block(d, dy)), bbox, fps=20, loop=False)
    # Hit from below: "headHit" once; "haveIdleAni" goes off once the block is used.
    for obj in ("block_brick", "block_award", "block_stone"):
        wiring = one_shot("idle", "headHit", "headHit")
        wiring["parameters"].append({"name": "haveIdleAni", "type": "bool", "default": True})
        reg.controller(obj, wiring)
    for i in range(4):
        reg.sprite(a, f"block_debris/piece_{i}", debris(i), (-40, -40, 40, 40),
                   note="BlockDestroyEffect piece")

    reg.anim(a, "spring", "idle", [spring(0)], (-64, -150, 64, 6), fps=1, loop=True,
             note="pivot at the bottom centre")
    reg.anim(a, "spring", "push", [spring(c) for c in (0.5, 1.0, -0.35, -0.2, 0.1, 0)],
             (-64, -150, 64, 6), fps=24, loop=False)
    reg.anim(a, "flame", "idle", [flame_frame(0, 0)], (-70, -300, 70, 6), fps=1, loop=True,
             note="FlameFire jet, pivot at the bottom centre; the fire reaches 2 units up")
    hs = [40, 120, 200, 230, 236, 230, 200, 140, 70, 20]
    reg.anim(a, "flame", "fire", [flame_frame(h, i * 0.7) for i, h in enumerate(hs)],
             (-70, -300, 70, 6), fps=12, loop=False, note="ends with the Stopped() event")
    reg.controller("spring", one_shot("idle", "push", "push"))
    # The jet's frames at 12 fps: Stopped() as the last one ends.
    flame = one_shot("idle", "fire", "fire")
    flame["states"][1]["events"] = [{"time": len(hs) / 12 - 0.01, "name": "Stopped"}]
    reg.controller("flame", flame)
    sp = Drawing("sp2")
    spikes(sp)
    reg.sprite(a, "spikes/up", sp, (-70, -66, 70, 8), note="kill zone, 1 unit wide, pivot bottom")

    reg.sprite(a, "flag/pole", flag_pole(), (-44, -530, 44, 6),
               note="finish flag pole (4 units), pivot bottom centre")
    fbox = (-10, -40, 210, 150)
    reg.anim(a, "flag", "kaimen", flag_frames("kaimen"), fbox, fps=10, loop=False,
             note="the banner unfurling; pivot at its ring: place it 3.75 units up the pole")
    reg.anim(a, "flag", "show", flag_frames("show"), fbox, fps=10, loop=True)
    # The furled banner until the player reaches the pole; "kaimen" and "show" played by name.
    reg.controller("flag", {"defaultState": "idle",
                            "states": [{"name": "idle", "frames": [f"Art/{a}#flag/kaimen_00"],
                                        "fps": 1, "loop": True},
                                       {"name": "kaimen"}, {"name": "show"}]})
    reg.sprite(a, "castle/idle", castle(), (-230, -650, 230, 6),
               note="finish castle, about 3.4 x 5 units, pivot bottom centre; door at the centre")
    reg.anim(a, "checkpoint", "idle", [checkpoint(False)], (-44, -284, 44, 6), fps=1, loop=True,
             note="check point post, pivot bottom centre")
    reg.anim(a, "checkpoint", "active", [checkpoint(True)], (-70, -300, 70, 6), fps=1, loop=True)
    reg.anim(a, "checkpoint_flame", "burn", [cp_flame(i / 6.0) for i in range(6)],
             (-26, -56, 26, 12), fps=12, loop=True,
             note="the `flame` object: place 1.72 units above the post's pivot")

    reg.sprite(a, "platform/wood_2", wood_platform(2), (-136, -34, 136, 34),
               note="2 x 0.4 units, collider top at +0.2")
    reg.sprite(a, "platform/wood_3", wood_platform(3), (-200, -34, 200, 34))
    reg.sprite(a, "platform/stone_2", stone_platform(2), (-136, -44, 136, 38))
    reg.sprite(a, "platform/sink_2", sink_platform(), (-136, -34, 136, 34),
               note="SinkPlatformController")
    reg.anim(a, "platform_vanish", "Idle", [wood_platform(2)], (-136, -34, 136, 34), fps=1,
             loop=True, note="DisappearPlatformController, triggers \"Disappear\"/\"Idle\"")
    reg.anim(a, "platform_vanish", "Disappear",
             [wood_platform(2, 1.0 - 0.12 * i, min(1.0, i / 3)) for i in range(8)],
             (-136, -34, 136, 34), fps=3, loop=False)

    reg.sprite(a, "adgift/board", adgift("definite"), (-80, -210, 80, 6),
               note="DefiniteBooster look; put the booster icon at (0, 1.08) units")
    reg.sprite(a, "adgift/random", adgift("random"), (-80, -210, 80, 6),
               note="RandomBooster look")
    reg.sprite(a, "adgift/tips", tips_bubble(), (-110, -130, 110, 8),
               note="WatchTips bubble, pivot at its tip")

    reg.anim(a, "fx_poof", "burst", [poof(i / 6.0) for i in range(7)], (-80, -80, 80, 80),
             fps=20, loop=False, note="monster destroyEffect")
    reg.anim(a, "fx_eat", "burst", [eat_sparkle(i / 6.0) for i in range(7)], (-90, -90, 90, 90),
             fps=20, loop=False, note="eatEffect of boosters and health")


def award_block_frame(t):
    d = Drawing("ab")
    award_block(d, t)
    return d
