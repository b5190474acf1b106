"""The player, Bramblix: a round-faced forest kid in a raspberry hood with a leaf sprig.

Drawn facing right, pivot at the feet (bottom centre). Body parts hang on a small rig (hip,
shoulders, neck) posed per frame; every animation the game plays by name is here:
"zhanli" (idle), "run", "jump-shang" (rising), "jump_xia" (falling), "hold" (wall slide),
"shot", plus "jump2" (air jump), "hurt", "die", "win" and the dead picture. The shield
("hudun-show", "hudun-dis"), magnet aura and run-shoes ghost trail belong to the player too.
"""

import math

import palette as P
import svgkit as K
from svgkit import Drawing

ATLAS = "Player"
BOX = (-128, -232, 128, 24)


def _dirv(angle):
    """Direction of a limb: angle 0 points down, positive swings forward (+x)."""
    a = math.radians(angle)
    return (math.sin(a), math.cos(a))


def _chain(origin, a1, l1, a2, l2):
    d1 = _dirv(a1)
    knee = (origin[0] + d1[0] * l1, origin[1] + d1[1] * l1)
    d2 = _dirv(a2)
    end = (knee[0] + d2[0] * l2, knee[1] + d2[1] * l2)
    return knee, end


class Look:
    """Colours of one rendering: the real player, or the ghost trail."""

    def __init__(self, ghost=False):
        self.ghost = ghost
        self.oc = P.GHOST_OUTLINE if ghost else P.OUTLINE

    def c(self, key):
        if self.ghost:
            return P.GHOST
        return P.C[key]


def pose(**kw):
    p = dict(bx=0.0, by=0.0, lean=0.0, sy=1.0, head_dx=0.0, head_dy=0.0, head_r=0.0,
             arm_f=(10.0, 20.0), arm_b=(-10.0, 20.0), leg_f=(6.0, 0.0), leg_b=(-6.0, 0.0),
             eyes="open", mouth="smile", leaf=0.0, look=(2.0, 0.0), scarf=0.0, spin=0.0,
             hand_f="fist", lift=0.0)
    p.update(kw)
    return p


def _leg(d, look, hip, hip_angle, knee_bend, back):
    base, shade = look.c("pants")
    bcol, bshade = look.c("boot")
    if back:
        base, bcol = shade, bshade
    knee, ankle = _chain(hip, hip_angle, 17, hip_angle - knee_bend, 15)
    d.limb([hip, knee, ankle], base, 15, ow=5)
    # boot: a rounded toe pointing forward along the foot
    foot_angle = (hip_angle - knee_bend) * 0.5
    d.begin(ankle[0], ankle[1], r=-foot_angle)
    d.shape(K.blob([(-8, -6), (3, -8), (14, -3), (15, 5), (-9, 6)], tension=0.9), bcol,
            None if back else bshade, depth=5, ow=5, oc=look.oc)
    d.end()


def _arm(d, look, shoulder, a1, bend, back, hand="fist"):
    base, shade = look.c("tunic")
    sk, sks = look.c("skin")
    if back:
        base, sk = shade, sks
    elbow, wrist = _chain(shoulder, a1, 14, a1 + bend, 13)
    d.limb([shoulder, elbow, wrist], base, 13, ow=5)
    if hand == "open":
        d.shape(K.ellipse(wrist[0], wrist[1], 9.5, 8.5), sk, None if back else sks, depth=4,
                ow=5, oc=look.oc)
    else:
        d.shape(K.circle(wrist[0], wrist[1], 8.5), sk, None if back else sks, depth=4, ow=5,
                oc=look.oc)
    return wrist


def _eye(d, look, x, y, state, lookv, scale=1.0):
    oc = look.oc
    if state in ("blink", "closed"):
        if state == "blink":
            d.stroke(f"M{K.f(x - 8 * scale)},{K.f(y + 1)}Q{K.f(x)},{K.f(y + 5)} "
                     f"{K.f(x + 8 * scale)},{K.f(y + 1)}", oc, 4)
        else:  # happy arcs
            d.stroke(f"M{K.f(x - 8 * scale)},{K.f(y + 3)}Q{K.f(x)},{K.f(y - 8)} "
                     f"{K.f(x + 8 * scale)},{K.f(y + 3)}", oc, 4.5)
        return
    if state == "x":
        s = 6.5 * scale
        d.stroke(f"M{K.f(x - s)},{K.f(y - s)}L{K.f(x + s)},{K.f(y + s)}M{K.f(x + s)},{K.f(y - s)}"
                 f"L{K.f(x - s)},{K.f(y + s)}", oc, 4.5)
        return
    if state == "squint":
        s = 7 * scale
        side = 1 if x > 10 else -1
        d.stroke(f"M{K.f(x - s * side)},{K.f(y - 6)}L{K.f(x + s * side)},{K.f(y)}"
                 f"L{K.f(x - s * side)},{K.f(y + 6)}", oc, 4.5)
        return
    rx, ry = 8.5 * scale, 11.5 * scale
    if state == "wide":
        rx, ry = 9.5 * scale, 12.5 * scale
    white = "#ffffff" if not look.ghost else "#e8fdff"
    d.shape(K.ellipse(x, y, rx, ry), white, None, ow=2.2, oc=oc)
    px, py = x + lookv[0] * scale, y + lookv[1] * scale
    pr = 0.62 if state != "wide" else 0.5
    d.fill(K.ellipse(px + 1.2, py + 1, rx * pr, ry * pr), oc)
    d.fill(K.circle(px - 1.2, py - 3.2 * scale, 2.6 * scale), "#ffffff")
    d.fill(K.circle(px + 3.0 * scale, py + 3.0 * scale, 1.2 * scale), "#ffffff")


def _mouth(d, look, x, y, kind):
    oc = look.oc
    inner = "#b02a48" if not look.ghost else P.GHOST[1]
    if kind == "smile":
        d.stroke(f"M{K.f(x - 6)},{K.f(y - 1)}Q{K.f(x)},{K.f(y + 5)} {K.f(x + 7)},{K.f(y - 2)}",
                 oc, 3.5)
    elif kind == "grin":
        d.shape(f"M{K.f(x - 8)},{K.f(y - 2)}Q{K.f(x)},{K.f(y + 12)} {K.f(x + 9)},{K.f(y - 3)}Z",
                inner, None, ow=2.2, oc=oc)
    elif kind == "open":
        d.shape(K.ellipse(x, y + 2, 5.5, 6.5), inner, None, ow=2.2, oc=oc)
    elif kind == "o":
        d.shape(K.ellipse(x, y + 2, 4, 4.5), inner, None, ow=2.2, oc=oc)
    elif kind == "grit":
        d.shape(K.rrect(x - 7, y - 2, 14, 7, 3), "#ffffff", None, ow=2.2, oc=oc)
        d.stroke(f"M{K.f(x - 6)},{K.f(y + 1.5)}H{K.f(x + 6)}", oc, 1.6)
    elif kind == "flat":
        d.stroke(f"M{K.f(x - 5)},{K.f(y + 1)}L{K.f(x + 6)},{K.f(y)}", oc, 3.5)
    elif kind == "wavy":
        d.stroke(f"M{K.f(x - 7)},{K.f(y + 1)}q3,-4 5,0 q3,4 5,0 q2,-3 4,0", oc, 3)


def _head(d, look, p):
    hood, hoods = look.c("hood")
    skin, skins = look.c("skin")
    leaf, leafs = look.c("leaf")
    oc = look.oc
    # leaf sprig on top of the hood (behind the hood outline so it grows out of it)
    d.begin(-4, -40, r=-12 + p["leaf"])
    d.limb([(0, 0), (-1, -10), (1, -18)], leafs, 4, ow=3)
    d.begin(0, -16, r=-35)
    d.shape(K.blob([(0, 0), (10, -9), (24, -6), (16, 4)], tension=0.8), leaf, leafs, depth=4,
            ow=4, oc=oc)
    d.end()
    d.begin(1, -13, r=200)
    d.shape(K.blob([(0, 0), (9, -7), (20, -5), (13, 3)], tension=0.8), leaf, leafs, depth=4,
            ow=4, oc=oc)
    d.end()
    d.end()
    # hood: a raspberry cap with a little curled tip at the back
    hood_d = K.blob([(-44, 8), (-46, -18), (-34, -40), (-10, -50), (18, -47), (38, -32),
                     (47, -8), (46, 16), (36, 34), (0, 42), (-30, 34)], tension=1.0)
    d.shape(hood_d, hood, hoods, depth=9, ow=6, oc=oc)
    # drupelet dots on the hood
    if not look.ghost:
        for (x, y, r) in ((-26, -28, 4.5), (-8, -38, 4), (12, -38, 4), (-34, -8, 4),
                          (-20, -14, 3.5), (28, -26, 3.5)):
            d.fill(K.circle(x, y, r), K.mix(hood, "#ffffff", 0.32))
    # face opening
    face = K.blob([(-22, 2), (-16, -18), (4, -26), (26, -22), (38, -6), (38, 14), (28, 30),
                   (6, 34), (-14, 28)], tension=1.0)
    d.shape(face, skin, skins, depth=6, ow=4.5, oc=oc)
    # blush
    if not look.ghost:
        d.fill(K.ellipse(-10, 16, 6, 3.6), P.C["blush"][0], opacity=0.75)
        d.fill(K.ellipse(33, 15, 4.5, 3.4), P.C["blush"][0], opacity=0.75)
    # eyes (the far eye sits a little smaller: three-quarter view)
    _eye(d, look, 2, 2, p["eyes"], p["look"], 1.0)
    _eye(d, look, 25, 1, p["eyes"], p["look"], 0.86)
    _mouth(d, look, 15, 19, p["mouth"])


def draw(p, look=None):
    look = look or Look()
    d = Drawing("pl")
    tunic, tunics = look.c("tunic")
    scarf, scarfs = look.c("scarf")
    boot, boots = look.c("boot")
    oc = look.oc
    # whole-body transform: spin (air jump) about the body centre, squash about the feet
    d.begin(0, -p["lift"])
    if p["spin"]:
        d.begin(0, -78, r=p["spin"])
        d.begin(0, 78)
    sy = p["sy"]
    sx = 1.0 / math.sqrt(sy)
    d.begin(0, 0, sx=sx, sy=sy)
    hip = (p["bx"], -34 + p["by"])
    # back leg and back arm (in shade colours, behind the body)
    _leg(d, look, (hip[0] - 7, hip[1]), p["leg_b"][0], p["leg_b"][1], True)
    d.begin(hip[0], hip[1], r=p["lean"])
    _arm(d, look, (-10, -33), p["arm_b"][0], p["arm_b"][1], True)
    # scarf tail streaming behind
    sw = p["scarf"]
    tail = [(-6, -47), (-22, -47 + sw * 0.3), (-34, -43 - sw * 0.6), (-44, -39 + sw)]
    d.limb(tail, scarfs, 9, ow=4.5)
    # body: a bell-shaped tunic with a belt
    body = K.blob([(-23, 3), (-22, -20), (-15, -40), (0, -47), (15, -40), (22, -20), (24, 3),
                   (0, 7)], tension=1.0)
    d.shape(body, tunic, tunics, depth=7, ow=5.5, oc=oc)
    d.clipped(body, lambda: d.fill(K.rrect(-30, -15, 60, 7, 0), boot))
    d.fill(K.rrect(-5, -17, 10, 10, 2), P.C["gold"][0] if not look.ghost else P.GHOST[1])
    d.end()
    # front leg
    _leg(d, look, (hip[0] + 7, hip[1]), p["leg_f"][0], p["leg_f"][1], False)
    # head on the neck
    d.begin(hip[0], hip[1], r=p["lean"])
    d.begin(3 + p["head_dx"], -93 + p["head_dy"], r=p["head_r"])
    _head(d, look, p)
    d.end()
    # scarf knot around the neck, over the head's chin line
    d.shape(K.blob([(-19, -50), (0, -55), (19, -51), (19, -42), (0, -40), (-19, -43)],
                   tension=0.8), scarf, scarfs, depth=4, ow=5, oc=oc)
    # front arm
    _arm(d, look, (10, -33), p["arm_f"][0], p["arm_f"][1], False, p["hand_f"])
    d.end()
    d.end()
    if p["spin"]:
        d.end()
        d.end()
    d.end()
    return d


# ---- animations -------------------------------------------------------------------------------

def idle_frames():
    out = []
    for i in range(8):
        t = i / 8.0
        s = math.sin(t * 2 * math.pi)
        out.append(pose(by=s * 1.5, sy=1.0 + s * 0.015, arm_f=(18 + s * 4, 28), arm_b=(-14 - s * 4, 24),
                        head_dy=s * 1.2, leaf=s * 6, eyes="blink" if i == 5 else "open",
                        scarf=s * 3))
    return out


def run_frames():
    out = []
    n = 8
    for i in range(n):
        t = i / n
        ph = t * 2 * math.pi
        s, c = math.sin(ph), math.cos(ph)
        hip_f = 38 * s
        hip_b = -38 * s
        # the knee folds when the leg swings back
        knee_f = 10 + max(0.0, -c) * 55 if s < 0.3 else 10
        knee_b = 10 + max(0.0, c) * 55 if -s < 0.3 else 10
        bob = -abs(math.sin(ph)) * 5
        out.append(pose(by=bob + 2, lean=9, leg_f=(hip_f, knee_f), leg_b=(hip_b, knee_b),
                        arm_f=(-40 * s, 70), arm_b=(40 * s, 70), head_dy=2 + bob * 0.3,
                        head_r=3, leaf=-18 + s * 8, scarf=-10 + s * 8, mouth="smile",
                        look=(3, 0)))
    return out


def jump_up_frames():
    return [
        pose(sy=0.9, by=4, leg_f=(20, 50), leg_b=(-10, 40), arm_f=(-20, 40), arm_b=(30, 30),
             mouth="open", leaf=-10),
        pose(sy=1.08, leg_f=(30, 70), leg_b=(-10, 10), arm_f=(125, 10), arm_b=(-40, 30),
             mouth="grin", leaf=-20, look=(2, -2), scarf=8),
        pose(sy=1.04, leg_f=(35, 75), leg_b=(-6, 20), arm_f=(128, 0), arm_b=(-50, 40),
             mouth="grin", leaf=-24, look=(2, -3), scarf=12),
    ]


def fall_frames():
    return [
        pose(sy=1.02, leg_f=(14, 20), leg_b=(-18, 10), arm_f=(112, 30), arm_b=(-118, 30),
             mouth="o", eyes="wide", leaf=18, look=(1, 3), scarf=-12),
        pose(sy=1.03, leg_f=(20, 28), leg_b=(-14, 6), arm_f=(120, 20), arm_b=(-112, 40),
             mouth="o", eyes="wide", leaf=24, look=(1, 3), scarf=-16),
        pose(sy=1.03, leg_f=(16, 22), leg_b=(-20, 12), arm_f=(115, 35), arm_b=(-120, 25),
             mouth="o", eyes="wide", leaf=20, look=(1, 3), scarf=-14),
    ]


def double_jump_frames():
    out = []
    n = 6
    for i in range(n):
        a = 360.0 * (i + 1) / (n + 1)
        out.append(pose(spin=a, sy=0.92, leg_f=(70, 110), leg_b=(60, 100), arm_f=(60, 80),
                        arm_b=(40, 90), eyes="closed", mouth="grin", leaf=-20))
    out.append(pose(sy=1.04, leg_f=(25, 40), leg_b=(-10, 20), arm_f=(125, 10), arm_b=(-60, 30),
                    mouth="grin", leaf=-10))
    return out


def wall_slide_frames():
    out = []
    for i in range(3):
        j = (i - 1) * 1.5
        out.append(pose(lean=-8, by=j * 0.5, leg_f=(40, 60), leg_b=(20, 70), arm_f=(95, -10),
                        arm_b=(150, 10), hand_f="open", eyes="squint" if i == 1 else "open",
                        mouth="grit", look=(-3, 2), head_r=-6, head_dx=-3, leaf=25 + j * 4,
                        scarf=-20 - j * 3))
    return out


def shot_frames():
    return [
        pose(lean=-4, arm_f=(70, 20), arm_b=(-20, 30), mouth="flat", look=(4, 0)),
        pose(lean=-8, bx=-2, arm_f=(92, 0), arm_b=(-35, 40), hand_f="open", mouth="grit",
             look=(4, 0), leaf=-10, eyes="squint"),
        pose(lean=-6, bx=-1, arm_f=(90, 0), arm_b=(-30, 40), hand_f="open", mouth="grit",
             look=(4, 0), leaf=-6),
        pose(lean=-2, arm_f=(60, 30), arm_b=(-15, 30), mouth="smile", look=(3, 0)),
    ]


def hurt_frames():
    return [
        pose(lean=-16, bx=-4, arm_f=(118, 30), arm_b=(-125, 30), leg_f=(30, 30),
             leg_b=(-10, 10), eyes="squint", mouth="open", head_r=-10, leaf=30, scarf=10),
        pose(lean=-12, bx=-3, arm_f=(110, 40), arm_b=(-120, 40), leg_f=(25, 35),
             leg_b=(-12, 15), eyes="squint", mouth="wavy", head_r=-8, leaf=20, scarf=6),
        pose(lean=-6, bx=-1, arm_f=(60, 40), arm_b=(-40, 40), leg_f=(12, 10), leg_b=(-8, 5),
             eyes="open", mouth="wavy", head_r=-3, leaf=10),
    ]


def die_frames():
    out = []
    for i in range(6):
        t = i / 5.0
        out.append(pose(lift=math.sin(t * math.pi) * 40, spin=-25 * t, arm_f=(125, 10),
                        arm_b=(-125, 10), leg_f=(30, 40), leg_b=(-30, 40), eyes="x",
                        mouth="o", leaf=30 - 60 * t, scarf=10))
    return out


def dead_pose():
    return pose(arm_f=(120, 20), arm_b=(-120, 20), leg_f=(35, 20), leg_b=(-35, 20), eyes="x",
                mouth="o", leaf=35)


def win_frames():
    out = []
    for i in range(8):
        t = i / 8.0
        s = math.sin(t * 2 * math.pi)
        up = max(0.0, s)
        out.append(pose(lift=up * 26, sy=1.0 + (0.05 * up if up > 0 else s * 0.06),
                        arm_f=(112 + 18 * up, 0), arm_b=(-112 - 18 * up, 0),
                        leg_f=(12 + 20 * up, 30 * up), leg_b=(-12, 30 * up), eyes="closed",
                        mouth="grin", leaf=-20 * s, scarf=8 * s))
    return out


# ---- shield, magnet, effects ------------------------------------------------------------------

def shield_frame(t, alpha=1.0, pop=1.0):
    d = Drawing("sh")
    cx, cy, r = 0, -86, 104 * pop
    d.begin(cx, cy, opacity=alpha)
    d.fill(K.circle(0, 0, r), "#8ff0ff", opacity=0.22)
    d.stroke(K.circle(0, 0, r), "#3fb8e8", 10)
    d.stroke(K.circle(0, 0, r - 3), "#c8fbff", 4)
    # a highlight arc and a sparkle that travel round the bubble
    a = t * 360.0
    d.begin(0, 0, r=a * 0.25)
    d.stroke(f"M{K.f(-r * 0.72)},{K.f(-r * 0.38)}A{K.f(r * 0.82)},{K.f(r * 0.82)} 0 0,1 "
             f"{K.f(-r * 0.2)},{K.f(-r * 0.78)}", "#ffffff", 9, opacity=0.9)
    d.end()
    for k in range(3):
        ang = math.radians(a + k * 120)
        sx, sy = math.cos(ang) * r * 0.86, math.sin(ang) * r * 0.86
        s = 9 + 4 * math.sin(math.radians(a * 2 + k * 90))
        d.fill(K.poly(K.star_points(sx, sy, s, s * 0.35, 4, 0)), "#ffffff", opacity=0.95)
    d.end()
    return d


def magnet_frame(t):
    d = Drawing("mg")
    d.begin(0, -86)
    r = 118
    d.fill(K.circle(0, 0, r), "#ff6fb0", opacity=0.10)
    d.begin(0, 0, r=t * 90)
    d.stroke(K.circle(0, 0, r), "#ff5fa0", 7, dash="26 18", opacity=0.85)
    d.end()
    d.begin(0, 0, r=-t * 90)
    d.stroke(K.circle(0, 0, r - 14), "#6fc8ff", 5, dash="14 22", opacity=0.75)
    d.end()
    for k in range(4):
        ang = math.radians(t * 360 + k * 90)
        rr = r - 30 + 16 * math.sin(math.radians(t * 720 + k * 45))
        x, y = math.cos(ang) * rr, math.sin(ang) * rr
        d.fill(K.poly(K.star_points(x, y, 10, 4, 4, 45)), "#fff06a", opacity=0.95)
    d.end()
    return d


def jumpfog_frame(t):
    d = Drawing("jf")
    n = 5
    for k in range(n):
        side = (k - (n - 1) / 2) / ((n - 1) / 2)
        x = side * (18 + 42 * t)
        y = -10 - 8 * t - (1 - abs(side)) * 6 * t
        r = (13 + 6 * (1 - abs(side))) * (1 - 0.75 * t) + 2
        d.shape(K.circle(x, y, r), "#ffffff", "#dcefff", depth=4, ow=4, opacity=1 - t * 0.7)
    return d


def bullet_frame(t):
    d = Drawing("bu")
    # a spinning glowing berry-seed with a short trail
    d.fill(K.blob([(-54, 0), (-20, -11), (0, -13), (0, 13), (-20, 11)], tension=0.6),
           "#ffe46a", opacity=0.45)
    d.fill(K.blob([(-34, 0), (-12, -8), (0, -9), (0, 9), (-12, 8)], tension=0.6), "#fff6c0",
           opacity=0.6)
    d.begin(0, 0, r=t * 360)
    d.shape(K.circle(0, 0, 16), "#ff9a2a", "#e3601c", depth=5, ow=4.5)
    d.fill(K.poly(K.star_points(0, 0, 12, 5, 4, 0)), "#ffe46a")
    d.end()
    d.fill(K.circle(-5, -6, 4), "#ffffff", opacity=0.9)
    return d


def bullet_hit_frame(t):
    d = Drawing("bh")
    r = 10 + 34 * t
    a = 1 - t * 0.8
    for k in range(8):
        ang = math.radians(k * 45 + 22 * t)
        x1, y1 = math.cos(ang) * r * 0.5, math.sin(ang) * r * 0.5
        x2, y2 = math.cos(ang) * r, math.sin(ang) * r
        d.stroke(f"M{K.f(x1)},{K.f(y1)}L{K.f(x2)},{K.f(y2)}", "#ffb33a", 8 * (1 - t) + 2,
                 opacity=a)
    d.shape(K.circle(0, 0, 16 * (1 - t) + 3), "#fff3a0", None, ow=3, opacity=a)
    return d


def hurt_fx_frame(t):
    d = Drawing("hx")
    s = 0.5 + t * 0.9
    d.begin(0, 0, r=t * 40, sx=s, sy=s, opacity=1 - t * 0.6)
    d.shape(K.poly(K.star_points(0, 0, 46, 20, 8, -90)), "#ffe04a", "#ff9a2a", depth=6, ow=5)
    d.shape(K.poly(K.star_points(0, 0, 22, 10, 8, -70)), "#ffffff", None, ow=0, outline=False)
    d.end()
    return d


def register(reg):
    a = ATLAS
    reg.anim(a, "player", "zhanli", [draw(p) for p in idle_frames()], BOX, fps=10, loop=True,
             note="idle")
    reg.anim(a, "player", "run", [draw(p) for p in run_frames()], BOX, fps=14, loop=True)
    reg.anim(a, "player", "jump-shang", [draw(p) for p in jump_up_frames()], BOX, fps=12,
             loop=False, note="rising")
    reg.anim(a, "player", "jump_xia", [draw(p) for p in fall_frames()], BOX, fps=8, loop=True,
             note="falling")
    reg.anim(a, "player", "jump2", [draw(p) for p in double_jump_frames()], BOX, fps=20,
             loop=False, note="air jump: a somersault")
    reg.anim(a, "player", "hold", [draw(p) for p in wall_slide_frames()], BOX, fps=10,
             loop=True, note="wall slide, facing the wall")
    reg.anim(a, "player", "shot", [draw(p) for p in shot_frames()], BOX, fps=16, loop=False,
             note="shoot; the shot leaves the front hand at about (0.62, 0.78) units from the feet")
    reg.anim(a, "player", "hurt", [draw(p) for p in hurt_frames()], BOX, fps=12, loop=False)
    reg.anim(a, "player", "die", [draw(p) for p in die_frames()], BOX, fps=10, loop=False)
    reg.anim(a, "player", "win", [draw(p) for p in win_frames()], BOX, fps=10, loop=True)
    reg.sprite(a, "player/dead", draw(dead_pose()), BOX, note="deadSprite")

    # the run-shoes trail freezes a ghost on the last frame of the animation playing, so the
    # ghost carries that one frame of each animation, under the same animation names
    ghost = Look(ghost=True)
    for name, frames in (("zhanli", idle_frames()), ("run", run_frames()),
                         ("jump-shang", jump_up_frames()), ("jump_xia", fall_frames()),
                         ("jump2", double_jump_frames()), ("hold", wall_slide_frames()),
                         ("shot", shot_frames()), ("hurt", hurt_frames()), ("win", win_frames())):
        reg.anim(a, "player_ghost", name, [draw(frames[-1], ghost)], BOX, fps=1, loop=False,
                 note="ghost of the last frame of the player's animation of that name")

    sbox = (-124, -204, 124, 34)
    reg.anim(a, "shield", "hudun-show",
             [shield_frame(i / 6.0, 1.0, 1.0 + 0.025 * math.sin(i * 2.1)) for i in range(6)],
             sbox, fps=10, loop=True, note="shield bubble; pivot at the player's feet")
    reg.anim(a, "shield", "hudun-dis",
             [shield_frame(i / 6.0, 1.0 if i % 2 == 0 else 0.35, 1.0) for i in range(6)]
             + [shield_frame(0.0, 0.15, 1.08)], sbox, fps=4, loop=False,
             note="shield blinking away (2 s at the end of the shield)")
    reg.anim(a, "magnet_aura", "idle", [magnet_frame(i / 6.0) for i in range(6)],
             (-132, -222, 132, 44), fps=12, loop=True, note="magnet aura; pivot at the feet")
    reg.anim(a, "fx_jumpfog", "puff", [jumpfog_frame(i / 6.0) for i in range(6)],
             (-80, -50, 80, 14), fps=18, loop=False, note="jump dust; pivot on the ground")
    reg.anim(a, "bullet", "fly", [bullet_frame(i / 4.0) for i in range(4)], (-60, -24, 24, 24),
             fps=16, loop=True, note="the player's shot, flying right; pivot at its head")
    reg.anim(a, "bullet_hit", "burst", [bullet_hit_frame(i / 5.0) for i in range(5)],
             (-50, -50, 50, 50), fps=20, loop=False)
    reg.anim(a, "fx_hurt", "burst", [hurt_fx_frame(i / 5.0) for i in range(5)],
             (-56, -56, 56, 56), fps=18, loop=False, note="hurtEffect")
