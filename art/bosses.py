"""The three bosses, each with "move", "daiji" (idle), "gongji" (melee swing), "shot" (throw)
and "death"; unflipped they face LEFT. Pivot at the feet (the sky boss: at its centre).
Shared boss pieces (thrown stone, arena gate, health bar) live in the Bosses atlas.
"""

import math

import palette as P
import svgkit as K
from svgkit import Drawing

OW = 7.0
OC = P.OUTLINE


def _dirv(angle):
    a = math.radians(angle)
    return (math.sin(a), math.cos(a))


def _arm_pts(shoulder, a1, l1, a2, l2):
    d1 = _dirv(a1)
    e = (shoulder[0] + d1[0] * l1, shoulder[1] + d1[1] * l1)
    d2 = _dirv(a2)
    return e, (e[0] + d2[0] * l2, e[1] + d2[1] * l2)


def boss_eye(d, x, y, r, mood="angry", side=1, look=(-4, 0), glow=None):
    if mood == "x":
        s = r * 0.7
        d.stroke(f"M{K.f(x - s)},{K.f(y - s)}L{K.f(x + s)},{K.f(y + s)}M{K.f(x + s)},{K.f(y - s)}"
                 f"L{K.f(x - s)},{K.f(y + s)}", OC, 6)
        return
    if glow:
        d.fill(K.circle(x, y, r * 1.4), glow, opacity=0.35)
        d.shape(K.ellipse(x, y, r, r * 0.8), glow, None, ow=3)
        d.fill(K.circle(x - r * 0.3, y - r * 0.2, r * 0.25), "#ffffff")
    else:
        d.shape(K.ellipse(x, y, r * 0.85, r), "#ffffff", None, ow=3)
        d.fill(K.ellipse(x + look[0], y + look[1] + 1, r * 0.45, r * 0.55), OC)
        d.fill(K.circle(x + look[0] - r * 0.15, y + look[1] - r * 0.25, r * 0.18), "#ffffff")
    if mood in ("angry", "rage"):
        inner = -side
        d.stroke(f"M{K.f(x - r * 1.1 * inner)},{K.f(y - r * 1.35)}L{K.f(x + r * inner)},"
                 f"{K.f(y - r * 0.75)}", OC, 9)


def rock(d, x, y, r, rot=0.0):
    d.begin(x, y, r=rot)
    d.shape(K.blob([(-r, -r * 0.2), (-r * 0.6, -r * 0.9), (r * 0.3, -r), (r, -r * 0.3),
                    (r * 0.8, r * 0.6), (0, r), (-r * 0.8, r * 0.7)], 0.9), "#a9a3a0", "#7c7470",
            depth=r * 0.25, ow=OW)
    d.shape(K.circle(r * 0.25, r * 0.2, r * 0.16), "#7c7470", None, ow=3)
    d.end()


# ---- MonkeyBoss ---------------------------------------------------------------------------------

def monkey(p):
    d = Drawing("mk")
    fur, furs = ("#8a5433", "#623a22")
    face, faces = ("#f2c69a", "#d9a072")
    crown, crowns = P.C["gold"]
    ph = p.get("ph", 0.0)
    by = p.get("by", 0.0)
    lean = p.get("lean", 0.0)
    d.begin(0, p.get("drop", 0.0), r=p.get("fall", 0.0))
    # legs
    for side, a in ((1, p.get("leg_b", 0.0)), (-1, p.get("leg_f", 0.0))):
        x = 34 * side
        d.begin(x, -80 + by, r=a)
        d.limb([(0, 0), (0, 50)], furs if side > 0 else fur, 40, ow=OW)
        d.shape(K.ellipse(-10, 66, 34, 18), faces if side > 0 else face, None, ow=OW)
        d.end()
    d.begin(0, -110 + by, r=lean)
    # back arm
    e, w = _arm_pts((44, -150), p.get("arm_b", (-20, -10))[0], 70, p.get("arm_b", (-20, -10))[1], 64)
    d.limb([(44, -150), e, w], furs, 36, ow=OW)
    d.shape(K.circle(w[0], w[1], 26), faces, None, ow=OW)
    # body
    body = K.blob([(-84, -40), (-92, -130), (-60, -200), (0, -222), (62, -200), (92, -130),
                   (84, -40), (40, 6), (-40, 6)], 1.0)
    d.shape(body, fur, furs, depth=18, ow=OW)
    d.shape(K.blob([(-50, -40), (-56, -120), (-20, -150), (20, -150), (56, -120), (50, -40),
                    (0, -10)], 1.0), face, faces, depth=10, ow=5)
    # head
    d.begin(-26 + p.get("head_dx", 0.0), -228 + p.get("head_dy", 0.0), r=p.get("head_r", 0.0))
    d.shape(K.circle(44, -6, 22), fur, furs, ow=OW)  # ear
    d.shape(K.circle(0, 0, 70), fur, furs, depth=14, ow=OW)
    muzzle = K.blob([(-56, 4), (-50, -30), (-10, -40), (30, -30), (36, 8), (10, 40), (-36, 40)],
                    1.0)
    d.shape(muzzle, face, faces, depth=8, ow=5)
    mood = p.get("mood", "angry")
    boss_eye(d, -30, -12, 13, mood, side=-1)
    boss_eye(d, 6, -12, 12, mood, side=1)
    if p.get("roar"):
        d.shape(K.ellipse(-14, 22, 22, 15), "#7a2a3a", None, ow=4)
        d.fill(K.poly([(-30, 10), (-24, 22), (-18, 10)]), "#ffffff")
        d.fill(K.poly([(-6, 10), (0, 22), (6, 10)]), "#ffffff")
    else:
        d.stroke("M-32,24 Q-14,14 4,24", OC, 5)
    d.fill(K.ellipse(-20, 6, 5, 3.5), OC)
    d.fill(K.ellipse(-6, 6, 5, 3.5), OC)
    # crown
    d.shape(K.poly([(-40, -60), (-44, -96), (-24, -74), (-4, -104), (14, -74), (34, -96),
                    (32, -58)]), crown, crowns, depth=6, ow=5)
    d.fill(K.circle(-4, -74, 6), P.C["hood"][0])
    d.end()
    # front arm (and what it holds)
    fa = p.get("arm_f", (20, 10))
    e, w = _arm_pts((-56, -150), fa[0], 72, fa[1], 66)
    d.limb([(-56, -150), e, w], fur, 40, ow=OW)
    if p.get("stone"):
        rock(d, w[0], w[1] - 30, 40, ph * 40)
    d.shape(K.circle(w[0], w[1], 30), face, faces, depth=6, ow=OW)
    d.end()
    if p.get("dust"):
        for k in range(4):
            d.shape(K.circle(-140 + k * 26, -16 - (k % 2) * 14, 18), "#ffffff", "#e0d8ea",
                    depth=4, ow=4, opacity=0.9)
    d.end()
    return d


def monkey_anims():
    A = {}
    A["move"] = [dict(ph=i / 6.0, by=-abs(math.sin(i / 6.0 * 2 * math.pi)) * 10,
                      leg_f=22 * math.sin(i / 6.0 * 2 * math.pi),
                      leg_b=-22 * math.sin(i / 6.0 * 2 * math.pi), lean=-6,
                      arm_f=(30 * math.sin(i / 6.0 * 2 * math.pi) - 10, 0),
                      arm_b=(-30 * math.sin(i / 6.0 * 2 * math.pi) + 10, 0)) for i in range(6)]
    A["daiji"] = [dict(by=math.sin(i / 4.0 * 2 * math.pi) * 4, head_dy=math.sin(i / 4.0 * 6.28) * 3,
                       arm_f=(10, -10), arm_b=(-10, -10)) for i in range(4)]
    A["gongji"] = [dict(arm_f=(-125, -140), lean=8, roar=True, by=-6),
                   dict(arm_f=(-135, -150), lean=10, roar=True, by=-10),
                   dict(arm_f=(-40, -20), lean=-14, roar=True, dust=True),
                   dict(arm_f=(-20, 0), lean=-10, roar=False, dust=True)]
    A["shot"] = [dict(arm_f=(10, 0), stone=True),
                 dict(arm_f=(-128, -140), stone=True, lean=10, ph=0.2),
                 dict(arm_f=(-138, -150), stone=True, lean=14, roar=True, ph=0.4),
                 dict(arm_f=(-60, -80), lean=-10, roar=True),
                 dict(arm_f=(-40, -40), lean=-6)]
    A["death"] = [dict(mood="x", fall=0, roar=True),
                  dict(mood="x", fall=14, drop=6, roar=True, arm_f=(-150, -160)),
                  dict(mood="x", fall=40, drop=14, arm_f=(-150, -160), arm_b=(150, 160)),
                  dict(mood="x", fall=70, drop=30, arm_f=(-120, -140), arm_b=(140, 150)),
                  dict(mood="x", fall=88, drop=60, arm_f=(-100, -120), arm_b=(120, 140),
                       dust=True)]
    return A


# ---- SkyBoss: a crowned thunder owl -------------------------------------------------------------

def sky(p):
    d = Drawing("sk")
    body, bodys = ("#7a5cd6", "#5a3fb0")
    belly, bellys = ("#e6dcff", "#c2b0f0")
    wing, wings = ("#5a3fb0", "#422c8a")
    flap = p.get("flap", 0.0)
    d.begin(0, p.get("by", 0.0), r=p.get("tilt", 0.0))
    # back wing
    d.begin(40, -40, r=-20 - flap * 45)
    d.shape(K.blob([(0, 0), (40, -90), (120, -130), (150, -90), (120, -40), (70, 10)], 0.8),
            wings, None, ow=OW)
    d.end()
    # tail feathers
    d.shape(K.poly([(70, 60), (130, 80), (110, 100), (130, 120), (60, 100)]), wing, wings,
            depth=6, ow=OW)
    d.shape(K.blob([(-90, 0), (-80, -80), (-20, -120), (60, -100), (96, -30), (80, 70),
                    (0, 110), (-70, 80)], 1.0), body, bodys, depth=18, ow=OW)
    d.shape(K.blob([(-60, 20), (-40, -30), (10, -30), (40, 20), (20, 90), (-40, 86)], 1.0),
            belly, bellys, depth=10, ow=5)
    for k in range(3):
        for j in range(3 - k % 2):
            d.stroke(f"M{-34 + j * 24 + (k % 2) * 12},{10 + k * 22}q8,8 16,0", bellys, 4)
    # ear tufts and crown
    d.shape(K.poly([(-70, -80), (-96, -140), (-40, -104)]), body, bodys, ow=OW)
    d.shape(K.poly([(30, -100), (40, -160), (70, -90)]), body, bodys, ow=OW)
    d.shape(K.poly([(-46, -112), (-48, -150), (-30, -128), (-14, -160), (4, -128), (22, -150),
                    (22, -110)]), P.C["gold"][0], P.C["gold"][1], depth=6, ow=5)
    # talons
    for x in (-30, 20):
        d.limb([(x, 100), (x - 4, 124)], P.C["gold"][1], 12, ow=5)
        for k in (-1, 0, 1):
            d.limb([(x - 4, 124), (x - 4 + k * 14, 138)], P.C["gold"][0], 8, ow=4)
    # front wing
    d.begin(-6, 6, r=-14 + flap * 34 + p.get("wing_f", 0.0) * 0.5)
    d.shape(K.blob([(0, 0), (-50, -80), (-130, -110), (-160, -70), (-130, -20), (-70, 20)], 0.8),
            wing, wings, depth=12, ow=OW)
    for k in range(3):
        d.stroke(f"M{-60 - k * 30},{-20 - k * 14}L{-100 - k * 24},{-60 - k * 16}", wings, 5)
    d.end()
    # face disc
    d.shape(K.blob([(-84, -50), (-60, -92), (-10, -96), (26, -64), (20, -20), (-30, -4),
                    (-76, -14)], 1.0), "#b8a4f4", "#9a84e0", depth=6, ow=5)
    mood = p.get("mood", "angry")
    boss_eye(d, -54, -54, 20, mood, side=-1, look=(-5, 2))
    boss_eye(d, -6, -54, 18, mood, side=1, look=(-5, 2))
    d.shape(K.poly([(-40, -36), (-58, -16), (-28, -22)]), P.C["gold"][0], P.C["gold"][1],
            depth=4, ow=5)
    if p.get("gust"):
        for k in range(3):
            d.stroke(f"M{-190 - k * 10},{-40 + k * 40} q-30,-10 -60,0 q-20,8 -30,-6", "#ffffff",
                     8, opacity=0.85)
    d.end()
    return d


def sky_anims():
    A = {}
    A["move"] = [dict(flap=math.sin(i / 6.0 * 2 * math.pi), by=math.cos(i / 6.0 * 6.28) * 8,
                      tilt=-8) for i in range(6)]
    A["daiji"] = [dict(flap=math.sin(i / 4.0 * 2 * math.pi) * 0.6,
                       by=math.cos(i / 4.0 * 6.28) * 6) for i in range(4)]
    A["gongji"] = [dict(flap=-1.2, tilt=-20, wing_f=40), dict(flap=-1.4, tilt=-34, wing_f=60),
                   dict(flap=-1.4, tilt=-40, wing_f=70), dict(flap=-0.6, tilt=-24, wing_f=30)]
    A["shot"] = [dict(flap=1.0), dict(flap=1.4, tilt=8), dict(flap=-0.8, tilt=-10, gust=True),
                 dict(flap=-1.0, tilt=-12, gust=True), dict(flap=0.0)]
    A["death"] = [dict(mood="x", flap=0.4, tilt=16 * i, by=16 * i) for i in range(5)]
    return A


# ---- StoneBoss: a mossy rock golem --------------------------------------------------------------

def golem(p):
    d = Drawing("gl")
    st, sts = ("#9f9aa6", "#737080")
    moss, mosss = ("#72cf3f", "#4ea62e")
    glow = "#ffd84a"
    by = p.get("by", 0.0)
    crumble = p.get("crumble", 0.0)
    if crumble > 0:
        # the golem falls apart into a heap of boulders
        rng = [(-90, -40, 46), (40, -50, 52), (-20, -110, 50), (90, -30, 36), (-120, -20, 30),
               (20, -20, 40)]
        for k, (x, y, r) in enumerate(rng):
            yy = y * (1 - crumble) + (-r) * crumble
            xx = x * (1 + crumble * 0.3)
            rock(d, xx, yy - (1 - crumble) * 140, r, k * 30 * crumble)
        boss_eye(d, -20, -60 - (1 - crumble) * 140, 14, "x")
        return d
    # legs
    for side, a in ((1, p.get("leg_b", 0.0)), (-1, p.get("leg_f", 0.0))):
        d.begin(side * 46, -90 + by, r=a)
        d.shape(K.rrect(-30, 0, 60, 84, 20), sts if side > 0 else st, None if side > 0 else sts,
                depth=8, ow=OW)
        d.end()
    d.begin(0, -100 + by, r=p.get("lean", 0.0))
    ba = p.get("arm_b", (-10, 0))
    e, w = _arm_pts((70, -170), ba[0], 60, ba[1], 60)
    d.limb([(70, -170), e, w], sts, 44, ow=OW)
    d.shape(K.circle(w[0], w[1], 34), sts, None, ow=OW)
    body = K.blob([(-110, -40), (-120, -150), (-80, -230), (0, -250), (90, -226), (120, -150),
                   (110, -40), (40, 4), (-50, 4)], 0.9)
    d.shape(body, st, sts, depth=22, ow=OW)
    # cracks and moss cap
    d.stroke("M-60,-60 L-40,-90 L-56,-120 M50,-80 L70,-110", sts, 6)
    d.shape(K.blob([(-86, -220), (-40, -262), (30, -262), (92, -222), (60, -206), (0, -214),
                    (-50, -204)], 0.8), moss, mosss, depth=6, ow=5)
    for x in (-60, -10, 50):
        d.fill(K.circle(x, -214, 6), P.C["pink"][0])
    mood = p.get("mood", "angry")
    boss_eye(d, -50, -160, 20, mood, side=-1, glow=glow)
    boss_eye(d, 10, -160, 18, mood, side=1, glow=glow)
    d.shape(K.rrect(-50, -118, 70, 20, 8), "#3a2f3a", None, ow=4)
    if p.get("roar"):
        d.shape(K.rrect(-50, -122, 70, 34, 10), "#3a2f3a", None, ow=4)
        d.fill(K.rrect(-40, -118, 50, 8, 2), glow)
    fa = p.get("arm_f", (10, 0))
    e, w = _arm_pts((-90, -170), fa[0], 64, fa[1], 62)
    d.limb([(-90, -170), e, w], st, 48, ow=OW)
    if p.get("stone"):
        rock(d, w[0], w[1] - 40, 52, 20)
    d.shape(K.circle(w[0], w[1], 38), st, sts, depth=8, ow=OW)
    d.end()
    if p.get("dust"):
        for k in range(5):
            d.shape(K.circle(-170 + k * 30, -16 - (k % 2) * 16, 20), "#ffffff", "#e0d8ea",
                    depth=4, ow=4, opacity=0.9)
    return d


def golem_anims():
    A = {}
    A["move"] = [dict(by=-abs(math.sin(i / 6.0 * 6.28)) * 8, leg_f=16 * math.sin(i / 6.0 * 6.28),
                      leg_b=-16 * math.sin(i / 6.0 * 6.28), lean=-4 + 4 * math.sin(i / 6.0 * 6.28),
                      arm_f=(20 * math.sin(i / 6.0 * 6.28), 0),
                      arm_b=(-20 * math.sin(i / 6.0 * 6.28), 0), dust=(i == 3))
                 for i in range(6)]
    A["daiji"] = [dict(by=math.sin(i / 4.0 * 6.28) * 3, arm_f=(6, 6), arm_b=(-6, 6))
                  for i in range(4)]
    A["gongji"] = [dict(arm_f=(-140, -160), lean=10, roar=True), dict(arm_f=(-160, -175), lean=14,
                                                                      roar=True),
                   dict(arm_f=(-60, -40), lean=-16, roar=True, dust=True),
                   dict(arm_f=(-30, -10), lean=-10, dust=True)]
    A["shot"] = [dict(arm_f=(-20, 0), stone=True), dict(arm_f=(-150, -170), stone=True, lean=10),
                 dict(arm_f=(-175, -180), stone=True, lean=14, roar=True),
                 dict(arm_f=(-70, -90), lean=-12, roar=True), dict(arm_f=(-30, -30), lean=-6)]
    A["death"] = [dict(mood="x", roar=True), dict(mood="x", lean=-8, by=10),
                  dict(crumble=0.35), dict(crumble=0.7), dict(crumble=1.0)]
    return A


# ---- shared boss pieces ---------------------------------------------------------------------------

def boss_stone(t):
    d = Drawing("bs")
    rock(d, 0, 0, 40, t * 360)
    return d


def gate():
    d = Drawing("gt")
    st, sts = P.WORLDS[1]["stone"]
    d.shape(K.rrect(-64, -512, 128, 512, 12), "#5a4a5e", "#443848", depth=10, ow=OW)
    for x in (-40, 0, 40):
        d.shape(K.rrect(x - 9, -500, 18, 500, 6), P.C["grey"][0], P.C["grey"][1], depth=4,
                ow=5)
    for y in (-440, -320, -200, -80):
        d.shape(K.rrect(-58, y - 10, 116, 20, 6), P.C["grey"][0], P.C["grey"][1], depth=4, ow=5)
    for x in (-40, 0, 40):
        d.shape(K.poly([(x - 10, 0), (x, 22), (x + 10, 0)]), P.C["silver"][0], P.C["silver"][1],
                ow=5)
    del st, sts
    return d


def bar_bg():
    d = Drawing("bb")
    d.shape(K.rrect(-128, -20, 256, 40, 18), "#3a2f3a", None, ow=5)
    d.shape(K.heart(-128, 0, 22), "#ff4d6a", "#c72f50", depth=4, ow=5)
    return d


def bar_fill():
    d = Drawing("bf")
    d.fill(K.rrect(0, -13, 236, 26, 12), "#ff4d6a")
    d.fill(K.rrect(4, -11, 228, 8, 4), "#ff9aaa")
    return d


SCALE = 0.8  # bosses are drawn big and shown at 0.8: about 2.6 units tall


def _scaled(d):
    out = Drawing("sc")
    out.raw(f'<g transform="scale({SCALE})">{d.svg_body()}</g>')
    return out


def register(reg):
    for atlas, obj, fn, anims, box in (
            ("BossMonkey", "boss_monkey", monkey, monkey_anims(), (-230, -420, 200, 40)),
            ("BossSky", "boss_sky", sky, sky_anims(), (-300, -230, 230, 230)),
            ("BossStone", "boss_stone", golem, golem_anims(), (-240, -420, 220, 30))):
        fps = {"move": 8, "daiji": 6, "gongji": 10, "shot": 10, "death": 8}
        loop = {"move": True, "daiji": True, "gongji": False, "shot": False, "death": False}
        for name, poses in anims.items():
            b = box
            if name == "death" and obj != "boss_sky":
                b = (box[0] - 40, box[1], box[2] + 300, box[3] + 20)
            b = tuple(v * SCALE for v in b)
            reg.anim(atlas, obj, name, [_scaled(fn(p)) for p in poses], b, fps=fps[name],
                     loop=loop[name])
    reg.anim("Bosses", "boss_stone_bullet", "fly", [boss_stone(i / 6.0) for i in range(6)],
             (-56, -56, 56, 56), fps=14, loop=True, note="stoneBullet, pivot at the centre")
    reg.sprite("Bosses", "boss_gate/idle", gate(), (-72, -520, 72, 30),
               note="CloseGateBoss gate, 1 x 4 units, pivot bottom centre")
    reg.sprite("Bosses", "boss_bar/bg", bar_bg(), (-160, -28, 134, 28),
               note="HealthBarEnemy frame, 2 units wide, pivot at its centre")
    reg.sprite("Bosses", "boss_bar/fill", bar_fill(), (0, -16, 240, 16),
               note="forceGroundSprite: pivot at its left end, scale x = health share; "
                    "place at (-0.92, 0) on the frame")
