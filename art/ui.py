"""The interface, drawn at its size on the 1280 x 720 reference canvas (one pixel per canvas
unit; an image's native size is its pixel size). Pivot at the centre. Buttons come in a normal
and a "_pressed" look (face pushed down onto its lip). Atlas Ui: controls, HUD, buttons, icons,
boosters, stars and level-map pieces; atlas UiMenu: dialog panels, world cards, logo, lucky
wheel, check-in and shop pictures.
"""

import math

import icons as I
import palette as P
import player
import svgkit as K
from svgkit import Drawing

UI = "Ui"
MENU = "UiMenu"
OW = 4.0
OC = P.OUTLINE

COLORS = {
    "green": ("#6fd152", "#3f9a36"),
    "yellow": ("#ffcf3f", "#e08e1a"),
    "red": ("#ff5a6a", "#c23048"),
    "blue": ("#4aa8ff", "#2a6cc8"),
    "orange": ("#ff9a3c", "#d0601c"),
    "purple": ("#a46cf0", "#6a40b8"),
    "grey": ("#b9b4c2", "#8a8496"),
}


def _box(w, h):
    return (-w / 2, -h / 2, w / 2, h / 2)


def button(shape, w, h, color, pressed=False):
    """A chunky button: a darker lip under a bright face; pressed pushes the face down."""
    base, lip = COLORS[color]
    d = Drawing("bt")
    lip_h = 10
    r = h / 2 if shape == "round" else 22
    top = -h / 2 + OW + (lip_h - 3 if pressed else 0)
    face_h = h - OW * 2 - lip_h
    # lip
    d.shape(K.rrect(-w / 2 + OW, -h / 2 + OW + lip_h, w - OW * 2, face_h, r - OW), lip, None,
            ow=OW)
    # face
    d.shape(K.rrect(-w / 2 + OW, top, w - OW * 2, face_h, r - OW), base, None, ow=OW)
    # highlight band on the upper part of the face
    d.fill(K.rrect(-w / 2 + OW + r * 0.35, top + 6, w - OW * 2 - r * 0.7, face_h * 0.28,
                   face_h * 0.14), "#ffffff", opacity=0.3 if not pressed else 0.18)
    return d


def glyph(kind, s=1.0):
    """White interface symbols with a dark outline, about 56 px across at s = 1."""
    d = Drawing("gl")
    wcol = "#ffffff"
    d.begin(0, 0, sx=s, sy=s)
    ow = OW / s

    def sh(path, fill=wcol):
        d.shape(path, fill, None, ow=ow)

    if kind == "play":
        sh(K.blob([(-14, -24), (24, 0), (-14, 24)], 0.25))
    elif kind == "pause":
        sh(K.rrect(-18, -22, 13, 44, 4))
        sh(K.rrect(5, -22, 13, 44, 4))
    elif kind == "home":
        sh(K.poly([(-26, 0), (0, -24), (26, 0), (18, 0), (18, 24), (-18, 24), (-18, 0)]))
        d.fill(K.rrect(-6, 8, 12, 16, 3), OC)
    elif kind == "retry":
        d.stroke("M16,-14 A22,22 0 1,0 20,8", OC, 14 + ow)
        d.stroke("M16,-14 A22,22 0 1,0 20,8", wcol, 9)
        sh(K.poly([(6, -26), (26, -22), (14, -4)]))
    elif kind == "next":
        sh(K.poly([(-24, -20), (0, 0), (-24, 20)]))
        sh(K.poly([(0, -20), (24, 0), (0, 20)]))
    elif kind == "close":
        for a in (45, -45):
            d.begin(0, 0, r=a)
            sh(K.rrect(-24, -7, 48, 14, 6))
            d.end()
        d.begin(0, 0, r=45)
        d.fill(K.rrect(-20, -4, 40, 8, 4), wcol)
        d.end()
    elif kind == "settings":
        teeth = []
        for k in range(16):
            r = 26 if k % 2 == 0 else 19
            a = math.radians(k * 22.5)
            teeth.append((math.cos(a) * r, math.sin(a) * r))
        sh(K.poly(teeth))
        d.shape(K.circle(0, 0, 9), "#8a8496", None, ow=ow)
    elif kind in ("music_on", "music_off"):
        sh("M-8,12 V-20 L20,-26 V6 A8,7 0 1,1 12,0 V-14 L-2,-11 V14 A8,7 0 1,1 -8,12Z")
        if kind == "music_off":
            _slash(d, ow)
    elif kind in ("sound_on", "sound_off"):
        sh(K.poly([(-26, -8), (-14, -8), (2, -22), (2, 22), (-14, 8), (-26, 8)]))
        if kind == "sound_on":
            d.stroke("M10,-10 Q18,0 10,10 M16,-18 Q30,0 16,18", OC, 6 + ow * 2)
            d.stroke("M10,-10 Q18,0 10,10 M16,-18 Q30,0 16,18", wcol, 6)
        else:
            _slash(d, ow)
    elif kind == "joystick":
        sh(K.ellipse(0, 14, 26, 10))
        d.limb([(0, 12), (0, -8)], "#8a8496", 8, ow=ow)
        d.shape(K.circle(0, -14, 12), "#ff5a6a", None, ow=ow)
    elif kind == "arrows":
        sh(K.poly([(-28, 0), (-10, -16), (-10, 16)]))
        sh(K.poly([(28, 0), (10, -16), (10, 16)]))
    elif kind == "rate":
        sh(K.rounded_star(0, 2, 27, 12), "#ffd23f")
    elif kind == "exit":
        sh(K.rrect(-22, -24, 28, 48, 4))
        d.fill(K.rrect(-16, -18, 16, 36, 2), "#8a8496")
        sh(K.poly([(2, -8), (14, -8), (14, -16), (28, 0), (14, 16), (14, 8), (2, 8)]))
    elif kind == "shop":
        sh(K.poly([(-26, -18), (20, -18), (14, 6), (-18, 6)]))
        d.limb([(-32, -24), (-24, -24), (-16, 14), (16, 14)], wcol, 5, ow=ow, smooth=False)
        sh(K.circle(-12, 22, 5))
        sh(K.circle(12, 22, 5))
    elif kind == "video":
        sh(K.rrect(-26, -18, 40, 36, 8))
        sh(K.poly([(14, -6), (28, -16), (28, 16), (14, 6)]))
    elif kind == "plus":
        sh(K.poly([(-6, -22), (6, -22), (6, -6), (22, -6), (22, 6), (6, 6), (6, 22), (-6, 22),
                   (-6, 6), (-22, 6), (-22, -6), (-6, -6)]))
    elif kind == "prev":
        sh(K.poly([(10, -24), (18, -16), (2, 0), (18, 16), (10, 24), (-14, 0)]))
    elif kind == "next_page":
        sh(K.poly([(-10, -24), (-18, -16), (-2, 0), (-18, 16), (-10, 24), (14, 0)]))
    elif kind == "check":
        sh(K.poly([(-24, 0), (-14, -10), (-4, 2), (18, -22), (28, -12), (-4, 20)]), "#6fd152")
    elif kind == "lock":
        d.stroke("M-12,-2 V-12 A12,12 0 0,1 12,-12 V-2", OC, 9 + ow * 2)
        d.stroke("M-12,-2 V-12 A12,12 0 0,1 12,-12 V-2", "#dfe6ee", 9)
        d.shape(K.rrect(-20, -4, 40, 30, 7), "#ffcf3f", "#e08e1a", depth=4, ow=ow)
        d.fill(K.circle(0, 8, 4), OC)
        d.fill(K.rrect(-2, 8, 4, 9, 2), OC)
    elif kind == "gift":
        d.shape(K.rrect(-22, -8, 44, 32, 5), "#ff5a6a", "#c23048", depth=4, ow=ow)
        d.shape(K.rrect(-26, -18, 52, 14, 4), "#ff5a6a", "#c23048", ow=ow)
        d.fill(K.rrect(-5, -18, 10, 42, 2), "#ffd23f")
        d.shape(K.blob([(0, -18), (-16, -30), (-20, -22)], 0.6), "#ffd23f", None, ow=ow)
        d.shape(K.blob([(0, -18), (16, -30), (20, -22)], 0.6), "#ffd23f", None, ow=ow)
    elif kind == "calendar":
        d.shape(K.rrect(-24, -20, 48, 44, 7), "#ffffff", "#dfe6ee", depth=3, ow=ow)
        d.shape(K.rrect(-24, -20, 48, 14, 6), "#ff5a6a", None, ow=ow)
        for k in range(3):
            for j in range(2):
                d.fill(K.rrect(-16 + k * 12, 0 + j * 10, 8, 6, 2), "#8a8496")
        d.fill(K.rrect(-16, 0, 8, 6, 2), "#6fd152")
    elif kind == "trophy":
        d.shape("M-18,-22 H18 V-6 A18,18 0 0,1 -18,-6Z", "#ffd23f", "#f0a020", depth=5, ow=ow)
        d.stroke("M-18,-16 Q-30,-16 -26,-4 Q-22,4 -12,4 M18,-16 Q30,-16 26,-4 Q22,4 12,4", OC,
                 5 + ow * 2)
        d.stroke("M-18,-16 Q-30,-16 -26,-4 Q-22,4 -12,4 M18,-16 Q30,-16 26,-4 Q22,4 12,4",
                 "#ffd23f", 5)
        d.shape(K.rrect(-5, 8, 10, 10, 2), "#f0a020", None, ow=ow)
        d.shape(K.rrect(-16, 16, 32, 10, 4), "#a8693e", None, ow=ow)
    elif kind == "wheel":
        _wheel(d, 26, 8, ow)
    elif kind == "noads":
        d.shape(K.circle(0, 0, 26), "#ffffff", None, ow=ow)
        I.text(d, 0, 8, "AD", 20, "#ff9a3c", ow=2)
        d.stroke("M-18,-18 L18,18", "#ff5a6a", 7)
        d.stroke(K.circle(0, 0, 24), "#ff5a6a", 6)
    d.end()
    return d


def _slash(d, ow):
    d.stroke("M-24,24 L24,-24", OC, 8 + ow * 2)
    d.stroke("M-24,24 L24,-24", "#ff5a6a", 8)


def _wheel(d, r, n, ow, rot=0.0):
    cols = ["#ff5a6a", "#ffd23f", "#4aa8ff", "#6fd152", "#a46cf0", "#ff9a3c"]
    for k in range(n):
        a0 = math.radians(rot + k * 360.0 / n - 90)
        a1 = math.radians(rot + (k + 1) * 360.0 / n - 90)
        d.fill(f"M0,0L{K.f(math.cos(a0) * r)},{K.f(math.sin(a0) * r)}A{K.f(r)},{K.f(r)} 0 0,1 "
               f"{K.f(math.cos(a1) * r)},{K.f(math.sin(a1) * r)}Z", cols[k % len(cols)])
    d.stroke(K.circle(0, 0, r), OC, ow * 2)
    d.shape(K.circle(0, 0, r * 0.18), "#ffffff", None, ow=ow * 0.8)


def on_button(shape, w, h, color, kind, pressed=False, gs=1.0):
    d = button(shape, w, h, color, pressed)
    d.begin(0, -5 + (7 if pressed else 0))
    g = glyph(kind, gs)
    d.defs += g.defs
    d.parts += g.parts
    d.end()
    return d


def control(kind, pressed=False, size=130):
    """A see-through round touch control with a big symbol."""
    d = Drawing("ct")
    r = size / 2 - OW
    d.fill(K.circle(0, 0, r), "#2b1b2e", opacity=0.35 if not pressed else 0.5)
    d.stroke(K.circle(0, 0, r - 2), "#ffffff", 5, opacity=0.8 if not pressed else 1.0)
    s = 1.25 if not pressed else 1.15
    d.begin(0, 0, sx=s, sy=s)
    if kind == "left":
        d.shape(K.poly([(-22, 0), (10, -24), (10, 24)]), "#ffffff", None, ow=OW / s)
    elif kind == "right":
        d.shape(K.poly([(22, 0), (-10, -24), (-10, 24)]), "#ffffff", None, ow=OW / s)
    elif kind == "down":
        d.shape(K.poly([(0, 22), (-24, -10), (24, -10)]), "#ffffff", None, ow=OW / s)
    elif kind == "jump":
        d.shape(K.poly([(0, -26), (24, 2), (10, 2), (10, 22), (-10, 22), (-10, 2), (-24, 2)]),
                "#ffffff", None, ow=OW / s)
    elif kind == "fire":
        d.begin(0, 0, sx=0.62, sy=0.62)
        I.seed_bullet(d, OW / s / 0.62)
        d.end()
    d.end()
    return d


def heart_icon(on):
    d = Drawing("hi")
    d.begin(0, 0, sx=0.46, sy=0.46)
    if on:
        I.heart(d, ow=OW / 0.46)
    else:
        d.shape(K.heart(0, 2, 44), "#6a5a72", "#4a3f52", depth=9, ow=OW / 0.46)
    d.end()
    return d


def icon(kind, px):
    d = Drawing("ik")
    s = px / 100.0
    d.begin(0, 0, sx=s, sy=s)
    I.KINDS[kind](d, OW / s)
    d.end()
    return d


def counter_panel(w=210, h=56):
    d = Drawing("cp")
    d.fill(K.rrect(-w / 2 + 2, -h / 2 + 2, w - 4, h - 4, h / 2 - 2), "#2b1b2e", opacity=0.55)
    d.stroke(K.rrect(-w / 2 + 3, -h / 2 + 3, w - 6, h - 6, h / 2 - 3), "#ffffff", 3,
             opacity=0.6)
    return d


def bar(w, h, fill, bg=None):
    d = Drawing("br")
    if bg:
        d.shape(K.rrect(-w / 2 + OW, -h / 2 + OW, w - OW * 2, h - OW * 2, (h - OW * 2) / 2), bg,
                None, ow=OW)
    else:
        d.fill(K.rrect(-w / 2, -h / 2, w, h, h / 2), fill[0])
        d.fill(K.rrect(-w / 2 + h / 4, -h / 2 + 3, w - h / 2, h * 0.3, h * 0.15), "#ffffff",
               opacity=0.45)
        d.fill(K.rrect(-w / 2, h * 0.1, w, h * 0.4, h * 0.2), fill[1], opacity=0.6)
    return d


def vertical_bar(w, h, fill, bg=None):
    """A bar standing up: the check-in calendar's progress, filled from the bottom."""
    d = Drawing("vb")
    if bg:
        d.shape(K.rrect(-w / 2 + OW, -h / 2 + OW, w - OW * 2, h - OW * 2, (w - OW * 2) / 2), bg,
                None, ow=OW)
    else:
        d.fill(K.rrect(-w / 2, -h / 2, w, h, w / 2), fill[0])
        d.fill(K.rrect(-w / 2 + 3, -h / 2 + w / 4, w * 0.3, h - w / 2, w * 0.15), "#ffffff",
               opacity=0.45)
        d.fill(K.rrect(w * 0.1, -h / 2, w * 0.4, h, w * 0.2), fill[1], opacity=0.6)
    return d


def panel(w, h, color=("#fff3d6", "#f0d9a8"), border=("#c98a4e", "#98602f")):
    d = Drawing("pn")
    d.shape(K.rrect(-w / 2 + OW, -h / 2 + OW, w - OW * 2, h - OW * 2, 36), border[0], None,
            ow=OW)
    d.fill(K.rrect(-w / 2 + OW, -h / 2 + OW + h * 0.5, w - OW * 2, h * 0.5 - OW * 2, 36),
           border[1])
    d.shape(K.rrect(-w / 2 + 20, -h / 2 + 20, w - 40, h - 46, 24), color[0], None, ow=3)
    d.fill(K.rrect(-w / 2 + 24, h / 2 - 60, w - 48, 30, 14), color[1])
    for (x, y) in ((-w / 2 + 14, -h / 2 + 14), (w / 2 - 14, -h / 2 + 14),
                   (-w / 2 + 14, h / 2 - 18), (w / 2 - 14, h / 2 - 18)):
        d.shape(K.circle(x, y, 6), "#ffd23f", None, ow=3)
    return d


def ribbon(w=480, h=96):
    d = Drawing("rb")
    base, shade = COLORS["red"]
    d.shape(K.poly([(-w / 2 + OW, -8), (-w / 2 + 60, -8), (-w / 2 + 60, h / 2 - OW),
                    (-w / 2 + OW, h / 2 - OW), (-w / 2 + 24, h / 4 - 4)]), shade, None, ow=OW)
    d.shape(K.poly([(w / 2 - OW, -8), (w / 2 - 60, -8), (w / 2 - 60, h / 2 - OW),
                    (w / 2 - OW, h / 2 - OW), (w / 2 - 24, h / 4 - 4)]), shade, None, ow=OW)
    d.shape(K.rrect(-w / 2 + 40, -h / 2 + OW, w - 80, h - 26, 14), base, shade, depth=10, ow=OW)
    d.fill(K.rrect(-w / 2 + 60, -h / 2 + 12, w - 120, 10, 5), "#ffffff", opacity=0.35)
    return d


def star_frame(t, mode):
    d = Drawing("st")
    if mode == "show":
        s = [0.2, 0.6, 1.15, 1.3, 1.1, 0.95, 1.02, 1.0][int(t * 8) % 8]
        rot = [-60, -30, 10, 8, -4, 2, 0, 0][int(t * 8) % 8]
    else:
        s = 1.0 + 0.03 * math.sin(t * 2 * math.pi)
        rot = 0
    d.begin(0, 0, r=rot, sx=s, sy=s)
    d.shape(K.rounded_star(0, 4, 54, 26), P.C["gold"][0], P.C["gold"][1], depth=10, ow=OW / s)
    d.fill(K.ellipse(-14, -14, 8, 12), "#ffffff", opacity=0.8)
    d.end()
    if mode == "idle":
        k = int(t * 8) % 8
        if k in (2, 3, 4):
            I.sparkle(d, 30, -34, [6, 12, 6][k - 2])
    elif int(t * 8) in (3, 4, 5):
        for j in range(6):
            a = math.radians(j * 60 + 15)
            r = 40 + 12 * (int(t * 8) - 3)
            I.sparkle(d, math.cos(a) * r, math.sin(a) * r, 8, "#fff6a0")
    return d


def star_slot(px, on):
    d = Drawing("ss")
    s = px / 120.0
    d.begin(0, 0, sx=s, sy=s)
    if on:
        d.shape(K.rounded_star(0, 4, 54, 26), P.C["gold"][0], P.C["gold"][1], depth=10,
                ow=OW / s)
    else:
        d.shape(K.rounded_star(0, 4, 54, 26), "#7a6a82", "#5a4a62", depth=10, ow=OW / s)
    d.end()
    return d


def level_button(kind):
    d = Drawing("lb")
    if kind == "open":
        d.shape(K.rrect(-66, -62, 132, 124, 26), COLORS["blue"][1], None, ow=OW)
        d.shape(K.rrect(-66, -66, 132, 116, 26), COLORS["blue"][0], None, ow=OW)
        d.fill(K.rrect(-50, -58, 100, 18, 9), "#ffffff", opacity=0.3)
    elif kind == "locked":
        d.shape(K.rrect(-66, -62, 132, 124, 26), COLORS["grey"][1], None, ow=OW)
        d.shape(K.rrect(-66, -66, 132, 116, 26), COLORS["grey"][0], None, ow=OW)
        g = glyph("lock", 1.2)
        d.begin(0, -8)
        d.defs += g.defs
        d.parts += g.parts
        d.end()
    elif kind == "border":
        d.stroke(K.rrect(-66, -66, 132, 132, 30), "#ffe04a", 9)
        d.stroke(K.rrect(-66, -66, 132, 132, 30), "#ffffff", 3, opacity=0.8)
    elif kind == "current":
        d.shape(K.rrect(-66, -62, 132, 124, 26), COLORS["yellow"][1], None, ow=OW)
        d.shape(K.rrect(-66, -66, 132, 116, 26), COLORS["yellow"][0], None, ow=OW)
        d.fill(K.rrect(-50, -58, 100, 18, 9), "#ffffff", opacity=0.35)
    return d


def boss_badge(on):
    d = Drawing("bb")
    col = ("#ff5a6a", "#c23048") if on else ("#9a94a6", "#6f6a7a")
    d.shape(K.circle(0, 0, 26), col[0], col[1], depth=5, ow=OW)
    # a crowned skull
    d.shape(K.blob([(-14, 4), (-14, -8), (0, -14), (14, -8), (14, 4), (8, 12), (-8, 12)], 0.8),
            "#ffffff", None, ow=3)
    d.fill(K.circle(-6, -2, 4), OC)
    d.fill(K.circle(6, -2, 4), OC)
    d.shape(K.poly([(-10, -12), (-12, -22), (-4, -16), (0, -24), (4, -16), (12, -22),
                    (10, -12)]), "#ffd23f", None, ow=3)
    return d


def dot(on):
    d = Drawing("dt")
    if on:
        d.shape(K.circle(0, 0, 10), "#ffd23f", "#f0a020", depth=3, ow=3)
    else:
        d.shape(K.circle(0, 0, 8), "#ffffff", None, ow=3, opacity=0.7)
    return d


def joystick(part):
    d = Drawing("js")
    if part == "base":
        d.fill(K.circle(0, 0, 104), "#2b1b2e", opacity=0.3)
        d.stroke(K.circle(0, 0, 102), "#ffffff", 5, opacity=0.7)
        for a in (0, 90, 180, 270):
            d.begin(0, 0, r=a)
            d.fill(K.poly([(86, 0), (72, -12), (72, 12)]), "#ffffff", opacity=0.7)
            d.end()
    else:
        d.shape(K.circle(0, 0, 44), "#ffffff", "#d5dde8", depth=8, ow=OW, opacity=0.92)
        d.fill(K.ellipse(-14, -16, 10, 7), "#ffffff")
    return d


def booster_slot():
    d = Drawing("bs")
    d.shape(K.circle(0, 0, 48), "#fff3d6", "#f0d9a8", depth=6, ow=OW)
    d.stroke(K.circle(0, 0, 42), "#c98a4e", 4)
    return d


def badge(kind):
    d = Drawing("bd")
    if kind == "amount":
        d.shape(K.rrect(-26, -16, 52, 32, 16), "#ff5a6a", None, ow=3)
    elif kind == "add":
        d.shape(K.circle(0, 0, 17), "#6fd152", None, ow=3)
        d.fill(K.poly([(-3, -10), (3, -10), (3, -3), (10, -3), (10, 3), (3, 3), (3, 10), (-3, 10),
                       (-3, 3), (-10, 3), (-10, -3), (-3, -3)]), "#ffffff")
    elif kind == "doubletime":
        d.shape(K.circle(0, 0, 20), "#a46cf0", None, ow=3)
        d.stroke("M0,-11 V0 L8,5", "#ffffff", 4)
        I.text(d, 12, 20, "x2", 16, "#ffffff", ow=2)
    elif kind == "red_dot":
        d.shape(K.circle(0, 0, 11), "#ff3b4f", None, ow=3)
        d.fill(K.circle(-3, -4, 3), "#ffffff", opacity=0.7)
    return d


def toast_bg():
    d = Drawing("tb")
    d.fill(K.rrect(-300, -36, 600, 72, 36), "#2b1b2e", opacity=0.82)
    d.stroke(K.rrect(-298, -34, 596, 68, 34), "#ffffff", 3, opacity=0.5)
    return d


def spinner():
    d = Drawing("sp")
    for k in range(8):
        a = math.radians(k * 45 - 90)
        d.shape(K.circle(math.cos(a) * 28, math.sin(a) * 28, 4 + k * 0.9), "#ffffff", None,
                ow=2.5, opacity=0.3 + k * 0.09)
    return d


def progress_handle():
    # the player's face as the progress marker
    p = player.pose()
    dd = player.draw(p)
    d = Drawing("ph")
    d.raw(f'<g transform="scale(0.4) translate(-3,128)">{dd.svg_body()}</g>')
    return d


def guide_hand():
    d = Drawing("gh")
    d.begin(0, 0, r=-15)
    d.shape(K.blob([(-16, 40), (-22, 6), (-14, -4), (-6, 2), (-6, -36), (2, -42), (10, -36),
                    (10, -6), (20, -8), (28, 0), (30, 18), (20, 44)], 0.8), "#ffffff", "#dfe6ee",
            depth=5, ow=OW)
    d.end()
    return d


def shine():
    d = Drawing("sh")
    I.rays(d, 148, 16, "#fff3b0", 0.55)
    d.fill(K.circle(0, 0, 70), "#fff8d0", opacity=0.5)
    return d


def light_border():
    d = Drawing("lg")
    for r, o in ((70, 0.25), (62, 0.35), (56, 0.45)):
        d.fill(K.circle(0, 0, r), "#fff06a", opacity=o)
    return d


def gift_box(level, opened):
    cols = {1: COLORS["green"], 2: COLORS["blue"], 3: COLORS["purple"]}
    base, shade = cols[level]
    d = Drawing("gb")
    s = 0.8 + 0.1 * level
    d.begin(0, 8, sx=s, sy=s)
    ow = OW / s
    d.shape(K.rrect(-40, -20, 80, 62, 8), base, shade, depth=8, ow=ow)
    d.fill(K.rrect(-8, -20, 16, 62, 2), "#ffd23f")
    d.stroke(K.rrect(-8, -20, 16, 62, 2), OC, 3)
    if opened:
        d.begin(-30, -34, r=-30)
        d.shape(K.rrect(-14, -18, 96, 22, 6), base, shade, depth=4, ow=ow)
        d.end()
        d.fill(K.circle(0, -26, 26), "#fff6a0", opacity=0.6)
        I.sparkle(d, -10, -40, 10)
        I.sparkle(d, 16, -30, 7)
    else:
        d.shape(K.rrect(-46, -36, 92, 22, 6), base, shade, depth=4, ow=ow)
        d.fill(K.rrect(-8, -36, 16, 22, 2), "#ffd23f")
        d.shape(K.blob([(0, -36), (-22, -56), (-26, -40)], 0.6), "#ffd23f", None, ow=ow)
        d.shape(K.blob([(0, -36), (22, -56), (26, -40)], 0.6), "#ffd23f", None, ow=ow)
    d.end()
    return d


def gift_bg(reached):
    d = Drawing("gg")
    col = ("#ffe9a8", "#f0c860") if reached else ("#c9c2d2", "#a39cae")
    d.shape(K.circle(0, 0, 60), col[0], col[1], depth=8, ow=OW)
    return d


def day_cell(today):
    d = Drawing("dc")
    col = ("#ffe9a8", "#f0c860") if today else ("#ffffff", "#e6dccc")
    d.shape(K.rrect(-56, -66, 112, 132, 18), col[0], col[1], depth=6, ow=OW)
    d.fill(K.rrect(-48, -58, 96, 26, 10), "#c98a4e" if not today else "#ff9a3c")
    return d


def cell_mask():
    d = Drawing("cm")
    d.fill(K.rrect(-56, -66, 112, 132, 18), "#2b1b2e", opacity=0.45)
    return d


def wheel():
    d = Drawing("wh")
    r = 230
    d.shape(K.circle(0, 0, r), "#c98a4e", "#98602f", depth=10, ow=OW)
    cols = ["#ff5a6a", "#ffd23f", "#4aa8ff", "#6fd152", "#a46cf0"]
    ri = r - 22
    for k in range(10):
        a0 = math.radians(k * 36 - 90 - 18)
        a1 = math.radians((k + 1) * 36 - 90 - 18)
        d.fill(f"M0,0L{K.f(math.cos(a0) * ri)},{K.f(math.sin(a0) * ri)}A{ri},{ri} 0 0,1 "
               f"{K.f(math.cos(a1) * ri)},{K.f(math.sin(a1) * ri)}Z", cols[k % 5])
        d.stroke(f"M0,0L{K.f(math.cos(a0) * ri)},{K.f(math.sin(a0) * ri)}", OC, 4)
    d.stroke(K.circle(0, 0, ri), OC, 5)
    for k in range(20):
        a = math.radians(k * 18)
        d.shape(K.circle(math.cos(a) * (r - 11), math.sin(a) * (r - 11), 5),
                "#fff6a0" if k % 2 == 0 else "#ffffff", None, ow=2)
    return d


def wheel_pointer():
    d = Drawing("wp")
    d.shape(K.blob([(0, 46), (-30, -10), (-24, -36), (0, -46), (24, -36), (30, -10)], 0.7),
            "#ff5a6a", "#c23048", depth=6, ow=OW)
    d.shape(K.circle(0, -18, 10), "#ffffff", None, ow=3)
    return d


def wheel_hub():
    d = Drawing("wb")
    d.shape(K.circle(0, 0, 44), "#ffd23f", "#f0a020", depth=7, ow=OW)
    d.fill(K.poly(K.star_points(0, 0, 24, 10, 5)), "#ffffff")
    return d


def coin_pack(n):
    d = Drawing("pk")
    counts = [1, 3, 5, 7, 10, 14][n - 1]
    rows = [(0, 0)]
    pos = []
    k = 0
    row = 0
    while len(pos) < counts:
        per = 5 - row
        for j in range(per):
            if len(pos) >= counts:
                break
            pos.append(((j - (per - 1) / 2) * 34, 30 - row * 24))
            k += 1
        row += 1
    del rows, k
    for x, y in pos:
        d.begin(x, y, sx=0.42, sy=0.42)
        I.coin_gem(d, OW / 0.42)
        d.end()
    return d


def _card_scene(d, w, pal):
    """The little landscape of world `w` on its card (the card is 300 x 380, centred)."""
    if w == 2:  # mesas under a low sun, a saguaro, sand
        d.fill(K.circle(-70, -60, 46), "#fff1c4", opacity=0.9)
        for (x, top, hw) in ((-90, -10, 60), (60, -40, 80)):
            d.fill(K.poly([(x - hw - 30, 140), (x - hw, top), (x + hw, top), (x + hw + 30, 140)]),
                   pal["far"][0])
            d.fill(K.poly([(x + hw * 0.2, top), (x + hw, top), (x + hw + 30, 140),
                           (x + hw * 0.4, 140)]), pal["far"][1])
            d.fill(K.rrect(x - hw - 10, top + 40, hw * 2 + 20, 8, 0), pal["far"][1])
        d.limb([(100, 90), (80, 90), (80, 60)], "#6fb35a", 14, ow=4)
        d.shape(K.rrect(88, 30, 24, 110, 12), "#6fb35a", "#4d8d40", depth=5, ow=4)
        d.fill(K.blob([(-160, 150), (-60, 118), (60, 132), (160, 116), (160, 200),
                       (-160, 200)], 0.9), pal["grass"][0])
        d.fill(K.rrect(-160, 150, 320, 60, 0), pal["dirt"][0])
    elif w == 3:  # snow peaks, a pine, snowflakes
        for (x, top, hw) in ((-80, -70, 110), (80, -30, 100)):
            d.fill(K.poly([(x - hw, 140), (x, top), (x + hw, 140)]), pal["mid"][0])
            d.fill(K.poly([(x, top), (x + hw, 140), (x + hw * 0.2, 140)]), pal["mid"][1])
            d.fill(K.poly([(x, top), (x + hw * 0.3, top + 40), (x + 5, top + 30),
                           (x - hw * 0.3, top + 42)]), "#ffffff")
        for j in range(3):
            y0 = 120 - j * 24
            d.shape(K.poly([(-104 - 34 + j * 8, y0), (-104, y0 - 40), (-104 + 34 - j * 8, y0)]),
                    pal["near"][0], pal["near"][1], depth=4, ow=4)
        d.fill(K.blob([(-160, 150), (-60, 124), (60, 136), (160, 122), (160, 200),
                       (-160, 200)], 0.9), "#f4fbff")
        d.fill(K.rrect(-160, 156, 320, 60, 0), pal["dirt"][0])
        for (x, y) in ((-110, -130), (-40, -90), (30, -140), (120, -100), (70, -60), (-130, -40)):
            d.fill(K.circle(x, y, 5), "#ffffff")
    elif w == 4:  # a cave: stalactites, glowing mushrooms, moss
        for x in range(-150, 170, 40):
            d.fill(K.poly([(x - 18, -190), (x, -120 - (x * 7 % 40)), (x + 18, -190)]),
                   pal["far"][1])
        for (x, base, r, cap) in ((-90, 140, 44, "#ff6fae"), (80, 140, 34, "#7ff0e0")):
            d.fill(K.circle(x, base - 70, r * 1.6), cap, opacity=0.2)
            d.shape(K.rrect(x - 9, base - 70, 18, 70, 6), "#fff3d6", None, ow=4)
            d.shape(f"M{x - r},{base - 60} Q{x - r},{base - 60 - r * 1.2} {x},{base - 60 - r * 1.2} "
                    f"Q{x + r},{base - 60 - r * 1.2} {x + r},{base - 60} Z", cap, None, ow=4)
            d.fill(K.circle(x - r * 0.35, base - 60 - r * 0.6, r * 0.16), "#ffffff")
        for (x, y, c) in ((-20, -60, "#ffe98a"), (40, -100, "#7ff0e0"), (-130, -20, "#ff6fae"),
                          (130, -40, "#ffe98a")):
            d.fill(K.circle(x, y, 9), c, opacity=0.3)
            d.fill(K.circle(x, y, 4), c)
        d.fill(K.rrect(-160, 130, 320, 80, 0), pal["grass"][0])
        d.fill(K.rrect(-160, 150, 320, 60, 0), pal["dirt"][0])
    elif w == 5:  # the fire mountain, a keep's tower, embers
        d.fill(K.poly([(-170, 140), (-50, -40), (10, -40), (130, 140)]), pal["far"][0])
        d.fill(K.ellipse(-20, -40, 30, 8), "#ff8a2a")
        d.stroke("M-30,-34 Q-50,40 -90,130", "#ff8a2a", 8)
        d.stroke("M-10,-34 Q10,50 30,130", "#ff8a2a", 6)
        d.fill(K.circle(-20, -70, 50), "#ff8a2a", opacity=0.2)
        d.shape(K.rrect(70, -30, 60, 170, 0), pal["mid"][0], pal["mid"][1], depth=6, ow=4)
        for k in range(3):
            d.shape(K.rrect(68 + k * 22, -48, 16, 20, 0), pal["mid"][0], None, ow=4)
        d.fill(K.rrect(92, 10, 16, 26, 8), "#ffd24a")
        for (x, y) in ((-120, -120), (40, -140), (-60, -150), (120, -110)):
            d.fill(K.circle(x, y, 4), "#ffd24a")
        d.fill(K.rrect(-160, 130, 320, 80, 0), pal["grass"][0])
        d.fill(K.rrect(-160, 150, 320, 60, 0), pal["dirt"][0])
    else:  # world 1: meadow hills under the sun
        d.fill(K.blob([(-160, 60), (-90, -40), (-30, 10), (40, -70), (110, 0), (170, -20),
                       (170, 200), (-160, 200)], 0.8), pal["far"][0])
        d.fill(K.blob([(-160, 110), (-60, 60), (40, 100), (160, 50), (160, 200),
                       (-160, 200)], 0.9), pal["mid"][0])
        d.fill(K.rrect(-160, 130, 320, 80, 0), pal["grass"][0])
        d.fill(K.rrect(-160, 150, 320, 60, 0), pal["dirt"][0])
        d.fill(K.circle(90, -120, 30), "#fff3b0", opacity=0.9)


def world_card(w):
    pal = P.WORLDS.get(w)
    d = Drawing("wc")
    W_, H_ = 300, 380
    clip = K.rrect(-W_ / 2 + OW, -H_ / 2 + OW, W_ - OW * 2, H_ - OW * 2, 28)
    if pal:
        def scene():
            d.fill(clip, pal["sky_top"])
            d.fill(K.rrect(-W_ / 2, 0, W_, H_ / 2, 0), pal["sky_bottom"])
            _card_scene(d, w, pal)
        d.clipped(clip, scene)
        d.begin(-10, 128, sx=0.7, sy=0.7)
        pb = player.draw(player.pose(arm_f=(125, 10), arm_b=(-120, 10), eyes="open",
                                     mouth="grin"))
        d.defs += pb.defs
        d.parts += pb.parts
        d.end()
    else:
        d.fill(clip, "#5a4a6e")
        I.text(d, 0, 40, "?", 160, "#ffffff", ow=8)
    d.stroke(K.rrect(-W_ / 2 + OW, -H_ / 2 + OW, W_ - OW * 2, H_ - OW * 2, 28), OC, OW * 2)
    d.stroke(K.rrect(-W_ / 2 + 12, -H_ / 2 + 12, W_ - 24, H_ - 24, 22), "#ffffff", 4,
             opacity=0.7)
    return d


def logo():
    d = Drawing("lo")
    # chunky outlined letters on a leafy banner, a berry over the i
    d.shape(K.blob([(-330, 40), (-300, -70), (0, -96), (300, -70), (330, 40), (0, 70)], 0.7),
            P.C["leaf"][0], P.C["leaf"][1], depth=10, ow=6)
    letters = "BRAMBLIX"
    adv = {"B": 0.76, "R": 0.77, "A": 0.77, "M": 0.99, "L": 0.64, "I": 0.37, "X": 0.76}
    size = 96
    total = sum(adv[c] for c in letters) * size
    x = -total / 2
    for k, ch in enumerate(letters):
        cx = x + adv[ch] * size / 2
        y = 30 + 8 * math.sin(k * 0.9)
        col = P.C["hood"][0] if k % 2 == 0 else P.C["scarf"][0]
        I.text(d, cx, y, ch, size, col, ow=7)
        x += adv[ch] * size
    for (x, y) in ((280, -80), (-280, -80)):
        d.shape(K.circle(x, y, 20), P.C["hood"][0], P.C["hood"][1], depth=4, ow=5)
        d.fill(K.circle(x - 6, y - 6, 5), "#ffffff", opacity=0.8)
    return d


def register(reg):
    def spr(atlas, name, drawing, w, h, note=None):
        reg.sprite(atlas, name, drawing, _box(w, h), trim=False, note=note)

    # buttons
    for color in COLORS:
        if color == "grey":
            continue
        for pressed in (False, True):
            suf = "_pressed" if pressed else ""
            spr(UI, f"ui/btn_round_{color}{suf}", button("round", 100, 100, color, pressed), 100,
                100)
            spr(UI, f"ui/btn_long_{color}{suf}", button("long", 260, 90, color, pressed), 260, 90)
    spr(UI, "ui/btn_long_grey", button("long", 260, 90, "grey"), 260, 90,
        note="disabled look")
    for kind in ("play", "pause", "home", "retry", "next", "close", "settings", "music_on",
                 "music_off", "sound_on", "sound_off", "joystick", "arrows", "rate", "exit",
                 "shop", "video", "plus", "prev", "next_page", "check", "lock", "gift", "calendar",
                 "trophy", "wheel", "noads"):
        spr(UI, f"ui/icon_{kind}", glyph(kind), 64, 64, note="symbol to lay on a button")
    # ready-made round buttons for the common actions
    for kind, color in (("close", "red"), ("pause", "yellow"), ("settings", "blue"),
                        ("play", "green"), ("home", "blue"), ("retry", "yellow"),
                        ("next", "green"), ("prev", "blue"), ("next_page", "blue"),
                        ("music_on", "blue"), ("music_off", "grey"), ("sound_on", "blue"),
                        ("sound_off", "grey"), ("joystick", "orange"), ("arrows", "orange"),
                        ("rate", "yellow"), ("exit", "red"), ("shop", "green"),
                        ("video", "orange")):
        for pressed in (False, True):
            suf = "_pressed" if pressed else ""
            size = 84 if kind in ("close", "pause") else 100
            spr(UI, f"ui/btn_{kind}{suf}", on_button("round", size, size, color, kind, pressed,
                                                    0.85 if size == 84 else 1.0), size, size)
    # touch controls
    for kind in ("left", "right", "down", "jump", "fire"):
        for pressed in (False, True):
            suf = "_pressed" if pressed else ""
            size = 150 if kind in ("jump", "fire") else 130
            spr(UI, f"ui/ctl_{kind}{suf}", control(kind, pressed, size), size, size)
    spr(UI, "ui/joystick_base", joystick("base"), 216, 216, note="on-screen stick ring")
    spr(UI, "ui/joystick_knob", joystick("knob"), 100, 100)
    # HUD
    spr(UI, "ui/hud_panel", counter_panel(), 210, 56, note="counter background")
    spr(UI, "ui/hud_heart_on", heart_icon(True), 52, 52, note="PlayerHealthBar point on")
    spr(UI, "ui/hud_heart_off", heart_icon(False), 52, 52, note="point off")
    for kind, name in (("Gold", "gold"), ("Bullet", "bullet"), ("Coin", "coin"),
                       ("Lives", "lives")):
        spr(UI, f"ui/hud_icon_{name}", icon(kind, 48), 56, 56)
    t = Drawing("tm")
    t.shape(K.circle(0, 2, 22), "#ffffff", "#dfe6ee", depth=4, ow=OW)
    t.shape(K.rrect(-6, -28, 12, 8, 3), "#ff5a6a", None, ow=3)
    t.stroke("M0,-10 V2 L10,8", OC, 5)
    spr(UI, "ui/hud_icon_timer", t, 56, 56)
    sc = Drawing("scr")
    sc.begin(0, 0, sx=0.42, sy=0.42)
    sc.shape(K.rounded_star(0, 4, 54, 26), P.C["gold"][0], P.C["gold"][1], depth=10,
             ow=OW / 0.42)
    sc.end()
    spr(UI, "ui/hud_icon_score", sc, 56, 56)
    spr(UI, "ui/progress_bg", bar(480, 30, None, "#2b1b2e"), 480, 30,
        note="level progress bar frame (fill 460 wide)")
    spr(UI, "ui/progress_fill", bar(460, 18, COLORS["green"]), 460, 18)
    spr(UI, "ui/progress_handle", progress_handle(), 56, 64, note="GameProgressBarHandle")
    spr(UI, "ui/health_bg", bar(240, 34, None, "#2b1b2e"), 240, 34,
        note="HealthAmount bar frame (fill 220 wide)")
    spr(UI, "ui/health_fill", bar(220, 20, COLORS["red"]), 220, 20)
    spr(UI, "ui/loading_bg", bar(620, 44, None, "#2b1b2e"), 620, 44, note="home loading bar")
    spr(UI, "ui/loading_fill", bar(596, 26, COLORS["yellow"]), 596, 26)
    # boosters
    for kind in I.KINDS:
        spr(UI, f"ui/booster_{kind}", icon(kind, 100), 112, 112,
            note="SharedImageLibrary / reward icon")
    inf = Drawing("inf")
    inf.begin(0, 0, sx=0.64, sy=0.64)
    I.infinite_heart(inf, OW / 0.64)
    inf.end()
    spr(UI, "ui/icon_infinite_life", inf, 72, 72, note="unlimited lives")
    spr(UI, "ui/booster_slot", booster_slot(), 104, 104, note="in-level booster button")
    spr(UI, "ui/badge_amount", badge("amount"), 60, 40)
    spr(UI, "ui/badge_add", badge("add"), 40, 40)
    spr(UI, "ui/badge_doubletime", badge("doubletime"), 56, 56)
    spr(UI, "ui/red_dot", badge("red_dot"), 30, 30)
    # stars
    reg.anim(UI, "star", "show", [star_frame(i / 8.0, "show") for i in range(8)], _box(150, 150),
             fps=16, loop=False, note="win dialog star appearing")
    reg.anim(UI, "star", "idle", [star_frame(i / 8.0, "idle") for i in range(8)], _box(150, 150),
             fps=10, loop=True)
    spr(UI, "ui/star_slot", star_slot(120, False), 128, 128, note="empty star place")
    spr(UI, "ui/star_small_on", star_slot(38, True), 42, 42, note="level button star")
    spr(UI, "ui/star_small_off", star_slot(38, False), 42, 42)
    # level map
    spr(UI, "ui/level_open", level_button("open"), 140, 140, note="openButtonSprite")
    spr(UI, "ui/level_locked", level_button("locked"), 140, 140, note="lockedButtonSprite")
    spr(UI, "ui/level_current_bg", level_button("current"), 140, 140, note="currentLevelBg")
    spr(UI, "ui/level_current_border", level_button("border"), 148, 148,
        note="currentLevelBorder")
    spr(UI, "ui/boss_badge_on", boss_badge(True), 60, 60, note="bossLevelBg swapper on")
    spr(UI, "ui/boss_badge_off", boss_badge(False), 60, 60, note="swapper off")
    spr(UI, "ui/lock", glyph("lock", 1.3), 84, 84, note="world card lock")
    spr(UI, "ui/dot_on", dot(True), 28, 28, note="selectDotSprite")
    spr(UI, "ui/dot_off", dot(False), 28, 28, note="unSelectDotSprite")
    spr(UI, "ui/toast_bg", toast_bg(), 604, 76, note="ToastMessage panel")
    spr(UI, "ui/spinner", spinner(), 80, 80, note="LoadingCircle")
    spr(UI, "ui/guide_hand", guide_hand(), 96, 110, note="tutorial pointer")
    for kind, name in (("calendar", "checkin"), ("trophy", "challenge"), ("wheel", "wheel"),
                       ("video", "video")):
        w = button("round", 110, 110, {"checkin": "red", "challenge": "purple", "wheel": "yellow",
                                        "video": "orange"}[name])
        w.begin(0, -5)
        g = glyph(kind, 1.15)
        w.defs += g.defs
        w.parts += g.parts
        w.end()
        spr(UI, f"ui/widget_{name}", w, 110, 110, note="level-map daily widget")

    # menu atlas: panels, world cards, logo, wheel, check-in, shop
    spr(MENU, "ui_menu/panel_large", panel(900, 580), 900, 580, note="dialog frame")
    spr(MENU, "ui_menu/panel_medium", panel(720, 480), 720, 480)
    spr(MENU, "ui_menu/panel_small", panel(560, 360), 560, 360)
    spr(MENU, "ui_menu/panel_title", ribbon(), 480, 96, note="title ribbon over a panel")
    inner = Drawing("in")
    inner.shape(K.rrect(-296, -146, 592, 292, 22), "#f6e3bd", None, ow=3)
    spr(MENU, "ui_menu/panel_inner", inner, 600, 300, note="inset area inside a panel")
    for w in range(1, 7):
        spr(MENU, f"ui_menu/world_card_{w}", world_card(w), 300, 380,
            note=P.WORLDS[w]["name"] if w in P.WORLDS else "more worlds to come")
    spr(MENU, "ui_menu/logo", logo(), 700, 220, note="title")
    spr(MENU, "ui_menu/wheel", wheel(), 470, 470,
        note="lucky wheel: segment k (1..10) centred at (k-1) x 36 degrees clockwise from the top")
    spr(MENU, "ui_menu/wheel_pointer", wheel_pointer(), 72, 100)
    spr(MENU, "ui_menu/wheel_hub", wheel_hub(), 100, 100)
    spr(MENU, "ui_menu/shine", shine(), 300, 300, note="EarnItemDialog shine")
    spr(MENU, "ui_menu/light_border", light_border(), 144, 144, note="gift box glow")
    for lv in (1, 2, 3):
        spr(MENU, f"ui_menu/gift_box_{lv}", gift_box(lv, False), 120, 120,
            note=f"gifBox{lv}Sprite")
        spr(MENU, f"ui_menu/gift_box_{lv}_open", gift_box(lv, True), 120, 120,
            note=f"gifBox{lv}OpenSprite")
    spr(MENU, "ui_menu/gift_bg_locked", gift_bg(False), 128, 128, note="gifBoxBg1")
    spr(MENU, "ui_menu/gift_bg_reached", gift_bg(True), 128, 128, note="gifBoxBg2")
    spr(MENU, "ui_menu/checkin_bar_bg", vertical_bar(34, 380, None, "#2b1b2e"), 34, 380,
        note="check-in progress bar frame (fill 20 wide)")
    spr(MENU, "ui_menu/checkin_bar_fill", vertical_bar(20, 366, COLORS["green"]), 20, 366,
        note="check-in progress (progressBarImage)")
    spr(MENU, "ui_menu/day_cell", day_cell(False), 120, 140, note="DailyItem background")
    spr(MENU, "ui_menu/day_cell_today", day_cell(True), 120, 140, note="currentDayBgSprite")
    spr(MENU, "ui_menu/day_mask", cell_mask(), 120, 140, note="DailyItem mask")
    cl = glyph("check", 1.4)
    spr(MENU, "ui_menu/claimed", cl, 90, 90, note="claimed mark")
    for n in range(1, 7):
        spr(MENU, f"ui_menu/coin_pack_{n}", coin_pack(n), 190, 120, note=f"coin pack {n}")
    spr(MENU, "ui_menu/noads", glyph("noads", 1.6), 100, 100, note="remove-ads offer")
    register_extra(reg)


# ---- extra interface pieces ----------------------------------------------------------------

def exchange_coin_frame(t, fade=0.0):
    d = Drawing("ex")
    w = abs(math.cos(t * 2 * math.pi))
    s = 0.5 * (1 - 0.5 * fade)
    d.begin(0, 0, sx=s * max(0.2, w), sy=s, opacity=1 - fade * 0.9)
    I.coin_gem(d, OW / s / max(0.2, w))
    d.end()
    return d


def start_banner():
    d = Drawing("sb")
    w, h = 760, 150
    d.fill(K.rrect(-w / 2, -h / 2, w, h, 30), "#2b1b2e", opacity=0.92)
    d.stroke(K.rrect(-w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 26), "#ffd23f", 6)
    for x in (-w / 2 + 40, w / 2 - 40):
        d.shape(K.rounded_star(x, 0, 20, 9), P.C["gold"][0], P.C["gold"][1], depth=3, ow=3)
    return d


def vine_line(flip):
    d = Drawing("vl")
    sgn = -1 if flip else 1
    pts = [(sgn * (-150 + k * 30), 10 * math.sin(k * 1.1)) for k in range(11)]
    d.stroke(K.blob(pts, 1.0, closed=False), P.C["leaf"][1], 10)
    d.stroke(K.blob(pts, 1.0, closed=False), P.C["leaf"][0], 5)
    for k in range(1, 10, 2):
        x, y = pts[k]
        d.begin(x, y, r=-40 * sgn if k % 4 == 1 else 200 * sgn)
        d.shape(K.blob([(0, 0), (10, -9), (24, -6), (16, 4)], 0.8), P.C["leaf"][0],
                P.C["leaf"][1], depth=3, ow=3)
        d.end()
    return d


def guide(kind):
    """Tutorial pictures (one per UserGuideType): the hero showing the move."""
    d = Drawing("gd")
    W_, H_ = 360, 240
    clip = K.rrect(-W_ / 2 + OW, -H_ / 2 + OW, W_ - OW * 2, H_ - OW * 2, 24)
    w1 = P.WORLDS[1]

    def put(drawing, x, y, s):
        d.begin(x, y, sx=s, sy=s)
        d.defs.extend(drawing.defs)
        d.parts.extend(drawing.parts)
        d.end()

    def scene():
        d.fill(clip, w1["sky_bottom"])
        d.fill(K.rrect(-W_ / 2, 70, W_, 60, 0), w1["dirt"][0])
        d.fill(K.rrect(-W_ / 2, 62, W_, 16, 0), w1["grass"][0])
        d.fill(K.rrect(-W_ / 2, 58, W_, 5, 0), P.OUTLINE)
        import monsters
        import items
        if kind == "Jump":
            d.stroke("M-90,40 Q-20,-150 60,40", "#ffffff", 8, dash="14 12")
            put(player.draw(player.jump_up_frames()[1]), -10, 10, 0.55)
        elif kind == "DoubleJump":
            d.stroke("M-120,40 Q-80,-60 -30,-20 Q20,-170 90,20", "#ffffff", 8, dash="14 12")
            put(player.draw(player.double_jump_frames()[2]), 10, 0, 0.55)
            I.text(d, 110, -60, "x2", 40, "#ffd23f", ow=4)
        elif kind == "Attack":
            put(player.draw(player.shot_frames()[2]), -100, 60, 0.62)
            put(player.bullet_frame(0.25), 10, -2, 0.9)
            put(monsters.chestnut(0.1), 120, 60, 0.7)
        elif kind == "Monster":
            put(monsters.chestnut(0.0, "flat"), 40, 60, 0.8)
            put(player.draw(player.fall_frames()[0]), 40, 28, 0.55)
            d.stroke("M-40,-90 V-40 M-54,-56 L-40,-40 L-26,-56", "#ffffff", 8)
        elif kind == "Platform":
            put(items.wood_platform(2), 0, 30, 0.7)
            put(player.draw(player.idle_frames()[0]), 0, 12, 0.55)
            d.stroke("M-140,30 H-118 M118,30 H140", "#ffffff", 7)
            d.fill(K.poly([(-150, 30), (-130, 16), (-130, 44)]), "#ffffff")
            d.fill(K.poly([(150, 30), (130, 16), (130, 44)]), "#ffffff")
        elif kind == "Trap":
            sp = Drawing("gsp")
            items.spikes(sp, 3, 190)
            put(sp, 10, 62, 0.8)
            d.shape(K.circle(-110, -40, 40), "#ff5a6a", None, ow=OW)
            d.stroke("M-132,-62 L-88,-18 M-88,-62 L-132,-18", "#ffffff", 10)
    d.clipped(clip, scene)
    d.stroke(clip, OC, OW * 2)
    return d


def shop_card(w, h):
    """A shop item's card: a light inset with a warm band at its foot for the price."""
    d = Drawing("sc")
    d.shape(K.rrect(-w / 2 + OW, -h / 2 + OW, w - OW * 2, h - OW * 2, 22), "#fff8e6", None,
            ow=OW)
    d.fill(K.rrect(-w / 2 + OW + 4, h / 2 - 58, w - OW * 2 - 8, 50, 18), "#f3d9a4")
    d.fill(K.rrect(-w / 2 + 18, -h / 2 + 12, w - 36, 12, 6), "#ffffff", opacity=0.7)
    return d


def register_extra(reg):
    def spr(atlas, name, drawing, w, h, note=None):
        reg.sprite(atlas, name, drawing, _box(w, h), trim=False, note=note)

    reg.anim(UI, "exchange_coin", "idle", [exchange_coin_frame(i / 6.0) for i in range(6)],
             _box(64, 64), fps=12, loop=True, note="the coin flying to the coin counter")
    reg.anim(UI, "exchange_coin", "FadeOut",
             [exchange_coin_frame(i / 6.0, (i + 1) / 5.0) for i in range(5)], _box(64, 64),
             fps=15, loop=False)
    for kind in ("joystick", "arrows"):
        for pressed in (False, True):
            suf = "_pressed" if pressed else ""
            spr(UI, f"ui/btn_{kind}_off{suf}", on_button("round", 100, 100, "grey", kind,
                                                         pressed), 100, 100,
                note="control mode not chosen" if not pressed else None)
    for pressed in (False, True):
        suf = "_pressed" if pressed else ""
        spr(UI, f"ui/btn_plus{suf}", on_button("round", 56, 56, "green", "plus", pressed, 0.55),
            56, 56, note="buy button of a counter" if not pressed else None)
        spr(UI, f"ui/btn_play_big{suf}", on_button("long", 300, 120, "green", "play", pressed,
                                                   1.3), 300, 120,
            note="home screen play button" if not pressed else None)
    spr(UI, "ui/btn_plus_disabled", on_button("round", 56, 56, "grey", "plus", False, 0.55), 56,
        56)
    spr(MENU, "ui_menu/start_banner", start_banner(), 760, 150,
        note="level-start banner (StartGameMask) behind the level name")
    spr(MENU, "ui_menu/line_left", vine_line(False), 320, 60, note="LeftTopLineBg")
    spr(MENU, "ui_menu/line_right", vine_line(True), 320, 60, note="RightTopLineBg")
    for kind in ("Jump", "Attack", "Monster", "Platform", "Trap", "DoubleJump"):
        spr(MENU, f"ui_menu/guide_{kind}", guide(kind), 360, 240,
            note=f"tutorial picture for UserGuideType {kind}")
    spr(MENU, "ui_menu/shop_card", shop_card(250, 190), 250, 190,
        note="a coin pack's or booster offer's card in the shops")
