"""Reward and booster icons, drawn in a 100 x 100 box centred on (0, 0).

The same drawings serve the level pick-ups (at world scale) and the interface (at screen
scale): one look per `BoosterType` kind.
"""

import math

import palette as P
import svgkit as K

FONT = "DejaVu Sans"


def text(d, x, y, s, size, fill="#ffffff", ow=5.0, anchor="middle", weight="bold"):
    """Outlined chunky text (numbers like x2, the logo letters)."""
    d.raw(f'<text x="{K.f(x)}" y="{K.f(y)}" font-family="{FONT}" font-weight="{weight}" '
          f'font-size="{K.f(size)}" text-anchor="{anchor}" fill="{fill}" stroke="{P.OUTLINE}" '
          f'stroke-width="{K.f(ow * 2)}" stroke-linejoin="round" paint-order="stroke fill">'
          f'{s}</text>')


def gold_coin(d, spin=1.0, ow=5.0):
    """The level's gold: a coin with a berry-leaf emblem; spin scales its width (-1..1)."""
    g, gs = P.C["gold"]
    w = max(0.12, abs(spin))
    d.begin(0, 0, sx=w)
    d.shape(K.circle(0, 0, 40), g, gs, depth=8, ow=ow / w if w > 0.3 else ow * 1.8)
    d.stroke(K.circle(0, 0, 28), gs, 5)
    if w > 0.35:
        d.shape(K.blob([(0, -20), (9, -8), (14, 8), (0, 20), (-14, 8), (-9, -8)], 0.9),
                "#fff3b0", None, outline=False)
        d.fill(K.blob([(0, -16), (6, -6), (9, 6), (0, 15), (-9, 6), (-6, -6)], 0.9), gs)
    d.end()
    if w > 0.5:
        d.fill(K.ellipse(-15 * w, -20, 7 * w, 10), "#ffffff", opacity=0.8)


def coin_gem(d, ow=5.0):
    """The shop currency: a faceted teal-violet gem coin."""
    d.shape(K.circle(0, 0, 42), "#5fd8ff", "#3a9ee0", depth=8, ow=ow)
    gem = [(0, -26), (22, -8), (0, 28), (-22, -8)]
    d.shape(K.poly(gem), "#b98cff", "#8a5ce0", depth=6, ow=ow * 0.8)
    d.fill(K.poly([(0, -26), (10, -8), (0, 28), (-10, -8)]), "#d7bcff")
    d.stroke(K.polyline([(-22, -8), (22, -8)]), P.OUTLINE, 3)
    d.fill(K.ellipse(-20, -22, 7, 10), "#ffffff", opacity=0.8)


def heart(d, color=("#ff4d6a", "#c72f50"), ow=5.0, leaf=False):
    d.shape(K.heart(0, 2, 44), color[0], color[1], depth=9, ow=ow)
    d.fill(K.ellipse(-20, -16, 8, 11), "#ffffff", opacity=0.85)
    if leaf:
        d.begin(8, -30, r=20)
        d.shape(K.blob([(0, 0), (10, -10), (26, -8), (16, 4)], 0.8), P.C["leaf"][0],
                P.C["leaf"][1], depth=4, ow=ow * 0.8)
        d.end()


def infinite_heart(d, ow=5.0):
    heart(d, ow=ow)
    d.stroke("M-18,4C-18,-10 -4,-10 0,4C4,18 18,18 18,4C18,-10 4,-10 0,4C-4,18 -18,18 -18,4Z",
             P.OUTLINE, 13)
    d.stroke("M-18,4C-18,-10 -4,-10 0,4C4,18 18,18 18,4C18,-10 4,-10 0,4C-4,18 -18,18 -18,4Z",
             "#ffffff", 6)


def seed_bullet(d, ow=5.0):
    d.begin(0, 0, r=-35)
    d.shape(K.blob([(0, -40), (20, -14), (20, 22), (0, 40), (-20, 22), (-20, -14)], 1.0),
            "#ff9a2a", "#e0601c", depth=8, ow=ow)
    d.fill(K.poly(K.star_points(0, 2, 14, 6, 4, 0)), "#ffe46a")
    d.fill(K.ellipse(-8, -20, 5, 9), "#ffffff", opacity=0.8)
    d.end()


def bullet_pack(d, ow=5.0):
    # a leather pouch spilling three seed bullets
    for (x, y, r) in ((-22, -26, -30), (2, -34, 0), (24, -24, 30)):
        d.begin(x, y, r=r, sx=0.5, sy=0.5)
        seed_bullet(d, ow * 2)
        d.end()
    d.shape(K.blob([(-36, -16), (36, -16), (42, 18), (30, 40), (-30, 40), (-42, 18)], 0.9),
            P.C["brown"][0], P.C["brown"][1], depth=8, ow=ow)
    d.shape(K.rrect(-40, -22, 80, 14, 7), "#c98a4e", "#98602f", depth=3, ow=ow * 0.8)
    d.shape(K.circle(0, 12, 9), P.C["gold"][0], P.C["gold"][1], depth=3, ow=ow * 0.7)


def health_pack(d, ow=5.0):
    d.shape(K.rrect(-26, -44, 52, 20, 8), "#d8e0ea", "#a8b4c4", depth=4, ow=ow)
    d.shape(K.rrect(-42, -30, 84, 70, 14), "#ffffff", "#d5dde8", depth=8, ow=ow)
    d.shape(K.poly([(-8, -16), (8, -16), (8, -2), (22, -2), (22, 14), (8, 14), (8, 28),
                    (-8, 28), (-8, 14), (-22, 14), (-22, -2), (-8, -2)]), "#ff4d6a", "#c72f50",
            depth=4, ow=ow * 0.7)


def magnet(d, ow=5.0):
    d.begin(0, 4, r=-20)
    arc = "M-34,-10 L-34,6 A34,34 0 0,0 34,6 L34,-10 L14,-10 L14,6 A14,14 0 0,1 -14,6 L-14,-10Z"
    d.shape(arc, "#ef4b4b", "#b8323f", depth=8, ow=ow)
    d.shape(K.rrect(-34, -30, 20, 22, 3), "#e6edf5", "#a9b6c6", depth=4, ow=ow)
    d.shape(K.rrect(14, -30, 20, 22, 3), "#e6edf5", "#a9b6c6", depth=4, ow=ow)
    d.fill(K.ellipse(-26, 12, 4, 9), "#ffffff", opacity=0.6)
    d.end()
    for (x, y, r) in ((30, -36, 8), (40, -22, 5)):
        d.fill(K.poly(K.star_points(x, y, r, r * 0.4, 4, 0)), "#fff06a")


def run_shoes(d, ow=5.0):
    # a winged sneaker
    d.begin(-20, -6, r=-18)
    for k in range(3):
        d.shape(K.blob([(0, 0), (-26 + k * 4, -14 - k * 8), (-30 + k * 2, -2 - k * 7)], 0.6),
                "#ffffff", "#cfe4f5", depth=3, ow=ow * 0.8)
    d.end()
    shoe = K.blob([(-34, 4), (-30, -18), (-12, -24), (0, -8), (30, -2), (42, 12), (38, 24),
                   (-32, 24)], 0.9)
    d.shape(shoe, "#35a7e8", "#2576b8", depth=7, ow=ow)
    d.shape(K.rrect(-36, 18, 80, 11, 5), "#ffffff", "#d5dde8", depth=3, ow=ow * 0.8)
    d.stroke("M-8,-10L4,2M0,-14L12,-2", "#ffffff", 4)
    d.fill(K.poly(K.star_points(22, 8, 8, 3.5, 5)), "#ffd23f")
    # speed lines
    for y in (-4, 8):
        d.stroke(f"M{-66},{y}L{-48},{y}", "#ffffff", 5)


def shield(d, ow=5.0, color=("#4aa8ff", "#2f74d6")):
    crest = "M0,-44 C16,-34 30,-32 40,-32 C40,4 26,30 0,44 C-26,30 -40,4 -40,-32 C-30,-32 -16,-34 0,-44Z"
    d.shape(crest, color[0], color[1], depth=9, ow=ow)
    d.shape("M0,-30 C10,-24 20,-22 27,-22 C27,2 18,20 0,30 Z", "#9fdcff", None, outline=False)
    d.fill(K.poly(K.star_points(0, 0, 17, 7, 5)), "#ffd23f")
    d.stroke(K.polyline(K.star_points(0, 0, 17, 7, 5) + [K.star_points(0, 0, 17, 7, 5)[0]]),
             P.OUTLINE, 3)


def double_coins(d, ow=5.0):
    d.begin(-14, 8, sx=0.72, sy=0.72)
    gold_coin(d, 1.0, ow * 1.3)
    d.end()
    d.begin(14, -8, sx=0.72, sy=0.72)
    gold_coin(d, 1.0, ow * 1.3)
    d.end()
    text(d, 16, 40, "x2", 34, "#ffffff", ow=4)


def double_shield(d, ow=5.0):
    d.begin(0, -4, sx=0.86, sy=0.86)
    shield(d, ow * 1.15, ("#a46cf0", "#7446c4"))
    d.end()
    text(d, 18, 42, "x2", 34, "#ffffff", ow=4)


def video(d, ow=5.0):
    d.shape(K.rrect(-42, -30, 84, 60, 12), "#ff9a3c", "#db6a1f", depth=6, ow=ow)
    d.shape(K.poly([(-10, -16), (18, 0), (-10, 16)]), "#ffffff", None, ow=ow * 0.6)


KINDS = {
    "Lives": lambda d, ow=5.0: heart(d, ow=ow, leaf=True),
    "Coin": coin_gem,
    "Gold": lambda d, ow=5.0: gold_coin(d, 1.0, ow),
    "Bullet": seed_bullet,
    "Magnetic": magnet,
    "RunShoes": run_shoes,
    "BulletPack": bullet_pack,
    "HealthPack": health_pack,
    "Shield": shield,
    "Health": lambda d, ow=5.0: heart(d, ("#ff7eb0", "#d9528a"), ow),
    "DoubleCoins": double_coins,
    "DoubleShield": double_shield,
}


def sparkle(d, x, y, r, color="#ffffff", opacity=1.0):
    d.fill(K.poly(K.star_points(x, y, r, r * 0.32, 4, 0)), color, opacity=opacity)


def rays(d, r, n=12, color="#fff3b0", opacity=0.5, rot=0.0):
    for k in range(n):
        a0 = math.radians(rot + k * 360.0 / n - 360.0 / n / 4)
        a1 = math.radians(rot + k * 360.0 / n + 360.0 / n / 4)
        d.fill(K.poly([(0, 0), (math.cos(a0) * r, math.sin(a0) * r),
                       (math.cos(a1) * r, math.sin(a1) * r)]), color, opacity=opacity)
