"""Monsters. Unflipped, every monster faces LEFT (-x): enemies start walking left, and the bird,
the fire creature and the bosses turn by setting a positive x scale when the player is on their
left. Ground monsters have their pivot at the feet (bottom centre), flyers and swimmers at the
centre.
"""

import math

import palette as P
import svgkit as K
from svgkit import Drawing

ATLAS = "Monsters"
OW = 6.0
OC = P.OUTLINE


def eye(d, x, y, r, look=(-3, 0), mood="angry", side=1, lid=0.0):
    """A cartoon eye; mood angry puts a slanted brow over it (side -1 for the left eye)."""
    if mood == "x":
        s = r * 0.7
        d.stroke(f"M{K.f(x - s)},{K.f(y - s)}L{K.f(x + s)},{K.f(y + s)}M{K.f(x + s)},{K.f(y - s)}"
                 f"L{K.f(x - s)},{K.f(y + s)}", OC, 4.5)
        return
    if mood == "shut":
        d.stroke(f"M{K.f(x - r)},{K.f(y)}Q{K.f(x)},{K.f(y + r * 0.5)} {K.f(x + r)},{K.f(y)}",
                 OC, 4.5)
        return
    d.shape(K.ellipse(x, y, r * 0.85, r), "#ffffff", None, ow=2.5)
    d.fill(K.ellipse(x + look[0], y + look[1] + 1, r * 0.48, r * 0.58), OC)
    d.fill(K.circle(x + look[0] - r * 0.18, y + look[1] - r * 0.25, r * 0.2), "#ffffff")
    if lid > 0:
        d.clipped(K.ellipse(x, y, r * 0.85, r),
                  lambda: d.fill(K.rrect(x - r, y - r - 2, r * 2, r * 2 * lid + 2, 0), "#c0b0c8"))
    if mood == "angry":
        # brows slope down towards the nose (inner side)
        inner = -side
        x0, x1 = x - r * 1.0 * inner, x + r * 0.9 * inner
        d.stroke(f"M{K.f(x0)},{K.f(y - r * 1.25)}L{K.f(x1)},{K.f(y - r * 0.8)}", OC, 6)


def feet(d, xs, y, color, phase=0.0, w=16, h=11):
    for i, x in enumerate(xs):
        lift = max(0.0, math.sin(phase + i * math.pi)) * 7
        d.shape(K.ellipse(x, y - lift, w, h), color[0], color[1], depth=4, ow=5)


# ---- MonsterNormal: a grumpy chestnut with a spiky crown -------------------------------------

def chestnut(t=0.0, mode="move"):
    d = Drawing("mn")
    ph = t * 2 * math.pi
    body, bshade = ("#c9783e", "#9a532a")
    top, tshade = ("#7a4a2c", "#5a321c")
    bob = -abs(math.sin(ph)) * 4 if mode == "move" else 0
    sq = 1.0 + (0.04 * math.sin(ph * 2) if mode == "move" else 0)
    if mode == "flat":
        d.shape(K.ellipse(0, -16, 62, 16), body, bshade, depth=6, ow=OW)
        d.shape(K.blob([(-56, -22), (-30, -32), (0, -34), (30, -32), (56, -22), (0, -16)], 0.8),
                top, tshade, depth=4, ow=OW)
        eye(d, -22, -20, 7, mood="x")
        eye(d, 8, -20, 7, mood="x")
        return d
    feet(d, (-18, 20), -10, P.C["dark"], ph if mode == "move" else 0.0)
    d.begin(0, bob, sx=1 / sq, sy=sq)
    b = K.blob([(-48, -20), (-44, -58), (-20, -80), (16, -80), (42, -60), (48, -22), (30, -6),
                (-30, -6)], 1.0)
    d.shape(b, body, bshade, depth=10, ow=OW)
    # spiky cap
    spikes = []
    for k in range(9):
        a = math.radians(200 + k * 17.5)
        r = 50 if k % 2 == 0 else 40
        spikes.append((math.cos(a) * r * 1.1, -58 + math.sin(a) * r))
    cap = K.blob([(-50, -54)] + spikes + [(50, -54), (30, -48), (0, -46), (-30, -48)], 0.5)
    d.shape(cap, top, tshade, depth=6, ow=OW)
    d.fill(K.ellipse(-24, -62, 7, 4), "#ffffff", opacity=0.35)
    if mode == "hit":
        eye(d, -21, -31, 12, mood="shut")
        eye(d, 12, -31, 12, mood="shut")
        d.shape(K.ellipse(-6, -14, 7, 5), "#6a2a2a", None, ow=3)
    elif mode == "death":
        eye(d, -21, -31, 12, mood="x")
        eye(d, 12, -31, 12, mood="x")
        d.shape(K.ellipse(-6, -14, 6, 6), "#6a2a2a", None, ow=3)
    else:
        eye(d, -21, -31, 13, side=-1)
        eye(d, 12, -31, 13, side=1)
        # fangs
        d.shape("M-20,-15 Q-6,-9 8,-15 L8,-11 Q-6,-4 -20,-11Z", "#6a2a2a", None, ow=3)
        d.fill(K.poly([(-15, -14), (-12, -7), (-9, -13)]), "#ffffff")
        d.fill(K.poly([(1, -14), (4, -7), (6, -14)]), "#ffffff")
    d.end()
    return d


def death_frames(fn, n=4, spin=1, cy=-50):
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        d = Drawing("dt")
        d.begin(0, cy, r=180 * t * spin)
        d.begin(0, -cy)
        inner = fn()
        d.raw(inner.svg_body())
        d.end()
        d.end()
        out.append(d)
    return out


# ---- MonsterHedgepig: a blue hedgehog that flings spines -------------------------------------

def hedgehog(t=0.0, mode="run"):
    d = Drawing("hh")
    ph = t * 2 * math.pi
    sp, sps = ("#5a6fd6", "#3f4fa8")
    skin, skins = ("#ffd2a6", "#e9a878")
    bob = -abs(math.sin(ph)) * 4 if mode in ("run", "move") else 0
    rear = 0.0
    if mode == "shoot":
        rear = [0, -10, -18, 4, 0][int(t * 5) % 5]
    feet(d, (-22, 18), -9, ("#7a4629", "#5a321c"), ph * (1.5 if mode == "run" else 1.0)
         if mode in ("run", "move") else 0.0, w=14)
    d.begin(0, bob, r=rear)
    # spines: a fan of triangles behind
    spines = []
    for k in range(11):
        a = math.radians(170 + k * 18)
        r = 74 if k % 2 == 0 else 52
        spines.append((8 + math.cos(a) * r, -44 + math.sin(a) * r))
    d.shape(K.poly([(-30, -16)] + spines + [(60, -20), (40, -8)]), sp, sps, depth=8, ow=OW)
    body = K.blob([(-54, -30), (-40, -62), (-6, -70), (28, -54), (40, -24), (20, -8), (-40, -8)],
                  1.0)
    d.shape(body, skin, skins, depth=8, ow=OW)
    # snout
    d.shape(K.ellipse(-52, -28, 14, 11), skin, skins, depth=3, ow=5)
    d.shape(K.circle(-64, -30, 7), "#3a2a3a", None, ow=3)
    if mode == "death":
        eye(d, -30, -44, 10, mood="x")
    elif mode == "hit":
        eye(d, -30, -44, 10, mood="shut")
    else:
        eye(d, -30, -44, 10, side=-1, look=(-3, 0))
        d.fill(K.ellipse(-24, -26, 6, 3.5), P.C["blush"][0], opacity=0.7)
    if mode == "shoot" and int(t * 5) % 5 in (2, 3):
        d.stroke("M40,-80 L60,-96 M52,-70 L76,-78", "#ffffff", 5)
    d.end()
    return d


def spine_bullet(t):
    d = Drawing("sb")
    d.begin(0, 0, r=t * 30)
    d.shape(K.poly([(-30, 0), (14, -9), (24, 0), (14, 9)]), "#5a6fd6", "#3f4fa8", depth=4, ow=5)
    d.end()
    d.stroke("M20,0 H44", "#ffffff", 4, opacity=0.6)
    return d


# ---- MonsterSnail ---------------------------------------------------------------------------

def snail(t=0.0, mode="move", inshell=0.0, shake=0.0):
    d = Drawing("sn")
    ph = t * 2 * math.pi
    body, bshade = ("#9be05a", "#6fb33f")
    shell, shells = ("#ff9a3c", "#db6a1f")
    stretch = 1 + 0.08 * math.sin(ph) if mode == "move" else 1
    d.begin(0, 0)
    if inshell < 1:
        k = 1 - inshell
        # body foot
        d.shape(K.blob([(-64 * stretch * k - 4, -6), (-50 * k, -30 - 6 * k), (-20, -26),
                        (40, -8), (40, 0), (-60 * stretch * k, 0)], 0.8), body, bshade, depth=6,
                ow=OW)
        if k > 0.3:
            # head with eye stalks
            hx = -50 * stretch * k
            d.limb([(hx + 6, -34), (hx - 2, -66 * k - 6)], body, 9, ow=5)
            d.limb([(hx + 18, -32), (hx + 20, -62 * k - 6)], body, 9, ow=5)
            if mode == "death":
                eye(d, hx - 2, -70 * k - 6, 8, mood="x")
                eye(d, hx + 20, -66 * k - 6, 8, mood="x")
            else:
                eye(d, hx - 2, -70 * k - 6, 9, mood="none", look=(-2, 1))
                eye(d, hx + 20, -66 * k - 6, 9, mood="none", look=(-2, 1))
                d.stroke(f"M{K.f(hx - 4)},-20 Q{K.f(hx + 4)},-14 {K.f(hx + 12)},-20", OC, 3.5)
    # shell spiral
    jig = math.sin(shake * math.pi * 4) * 6 * (1 if shake else 0)
    d.begin(14 + jig, -50, r=jig)
    d.shape(K.circle(0, 0, 46), shell, shells, depth=10, ow=OW)
    d.stroke("M0,0 m-4,4 a8,8 0 1,1 10,-10 a16,16 0 1,1 -22,22 a26,26 0 1,1 36,-34",
             shells, 7)
    d.fill(K.ellipse(-18, -24, 9, 6), "#ffffff", opacity=0.45)
    if inshell >= 1:
        # eyes peeking from the shell mouth
        eye(d, -22, 14, 6, mood="none", look=(-1, 0), lid=0.35)
    d.end()
    d.end()
    return d


# ---- BirdNormal -------------------------------------------------------------------------------

def bird(t=0.0, mode="move"):
    d = Drawing("bd")
    ph = t * 2 * math.pi
    body, bshade = ("#ff6f6f", "#d94a5a")
    belly = ("#ffe0b8", "#f5c08c")
    wing, wings = ("#ffb03c", "#e6861e")
    flap = math.sin(ph)
    bob = math.cos(ph) * 4
    d.begin(0, bob)
    # back wing
    d.begin(14, -6, r=-30 - flap * 40)
    d.shape(K.blob([(0, 0), (20, -30), (46, -30), (40, -8)], 0.8), wings, None, ow=5)
    d.end()
    # tail
    d.shape(K.poly([(36, -4), (64, -20), (60, 4), (66, 16), (38, 10)]), bshade, None, ow=5)
    d.shape(K.circle(0, 0, 38), body, bshade, depth=9, ow=OW)
    d.shape(K.ellipse(-8, 12, 22, 18), belly[0], belly[1], depth=4, ow=0, outline=False)
    # beak
    d.shape(K.poly([(-34, -4), (-58, 2), (-34, 10)]), P.C["yellow"][0], P.C["yellow"][1],
            depth=3, ow=5)
    # crest
    d.shape(K.blob([(-6, -36), (-4, -54), (8, -40), (16, -52), (14, -34)], 0.6), body, bshade,
            ow=5)
    if mode == "death":
        eye(d, -16, -10, 10, mood="x")
    elif mode == "hit":
        eye(d, -16, -10, 10, mood="shut")
    else:
        eye(d, -16, -10, 10, side=-1, look=(-3, 1))
    # front wing
    d.begin(6, 0, r=20 + flap * 50)
    d.shape(K.blob([(0, 0), (22, -28), (48, -26), (38, -4)], 0.8), wing, wings, depth=5, ow=5)
    d.end()
    d.end()
    return d


# ---- fish ---------------------------------------------------------------------------------------

def fish(t=0.0, mode="move", kind="attack"):
    d = Drawing("fi")
    ph = t * 2 * math.pi
    if kind == "attack":
        body, bshade = ("#5a8cff", "#3d63d0")
        fin = ("#ff6f91", "#d94a72")
    else:
        body, bshade = ("#ffcf4a", "#e8a323")
        fin = ("#ff8a3c", "#db6a1f")
    wag = math.sin(ph) * 14
    d.begin(0, 0, r=math.sin(ph) * 4)
    d.shape(K.poly([(34, 0), (62, -22 + wag * 0.5), (58, 0), (62, 22 + wag * 0.5)]), fin[0],
            fin[1], depth=4, ow=5)
    d.shape(K.blob([(-16, -30), (14, -34), (10, -48), (30, -30)], 0.6), fin[0], fin[1], ow=5)
    b = K.blob([(-44, -4), (-30, -28), (6, -34), (36, -14), (38, 10), (6, 30), (-30, 24)], 1.0)
    d.shape(b, body, bshade, depth=9, ow=OW)
    if kind == "attack":
        # toothy jaw
        d.shape("M-46,0 Q-30,4 -14,10 Q-30,18 -44,12Z", "#7a2a3a", None, ow=4)
        for x in (-40, -32, -24):
            d.fill(K.poly([(x, 2), (x + 3, 9), (x + 6, 3)]), "#ffffff")
        if mode == "death":
            eye(d, -14, -10, 10, mood="x")
        else:
            eye(d, -14, -10, 10, side=-1, look=(-3, 0))
    else:
        d.fill(K.circle(-40, 6, 5), "#7a2a3a")
        for k in range(3):
            d.stroke(f"M{-4 + k * 12},-22 Q{2 + k * 12},0 {-4 + k * 12},20", bshade, 4)
        if mode == "death":
            eye(d, -22, -8, 10, mood="x")
        else:
            eye(d, -22, -8, 10, mood="none", look=(-3, 0))
    d.end()
    return d


# ---- spider ---------------------------------------------------------------------------------

def spider(t=0.0, mode="idle"):
    d = Drawing("spd")
    ph = t * 2 * math.pi
    body, bshade = ("#6a4a8a", "#4e3569")
    for side in (-1, 1):
        for k in range(4):
            a = -40 + k * 28 + math.sin(ph + k) * 8
            a = a if side > 0 else 180 - a
            ra = math.radians(a)
            knee = (side * 20 + math.cos(ra) * 30, -4 + math.sin(ra) * 30 - 18)
            foot = (knee[0] + side * 18, knee[1] + 34)
            d.limb([(side * 12, 0), knee, foot], "#3a2a4a", 7, ow=4, smooth=False)
    d.shape(K.circle(0, 4, 36), body, bshade, depth=9, ow=OW)
    d.fill(K.poly(K.star_points(0, 18, 10, 4, 4)), P.C["hood"][0])
    if mode == "death":
        eye(d, -13, -6, 9, mood="x")
        eye(d, 13, -6, 9, mood="x")
    else:
        eye(d, -13, -6, 10, side=-1, look=(0, 2))
        eye(d, 13, -6, 10, side=1, look=(0, 2))
        d.fill(K.poly([(-8, 16), (-4, 26), (0, 16)]), "#ffffff")
        d.fill(K.poly([(2, 16), (6, 26), (10, 16)]), "#ffffff")
    return d


# ---- tree glider -----------------------------------------------------------------------------

def tree(t=0.0, mode="move"):
    d = Drawing("tr")
    ph = t * 2 * math.pi
    bark, barks = ("#a8693e", "#7a4629")
    leaf, leafs = ("#5fc24a", "#3f9a36")
    sway = math.sin(ph) * 5
    # roots as little feet
    for i, x in enumerate((-30, 0, 30)):
        lift = max(0.0, math.sin(ph + i * 2.1)) * 6
        d.shape(K.ellipse(x, -8 - lift, 16, 9), barks, None, ow=5)
    d.begin(0, 0, r=sway * 0.4)
    d.shape(K.rrect(-40, -120, 80, 116, 22), bark, barks, depth=10, ow=OW)
    d.stroke("M-20,-100 Q-26,-60 -18,-24 M18,-96 Q24,-60 16,-30", barks, 4)
    # leafy crown
    d.begin(sway, 0)
    crown = K.blob([(-70, -120), (-74, -160), (-44, -196), (0, -206), (44, -196), (74, -160),
                    (70, -120), (30, -106), (-30, -106)], 1.0)
    d.shape(crown, leaf, leafs, depth=12, ow=OW)
    for (x, y) in ((-30, -170), (20, -182), (40, -140)):
        d.fill(K.circle(x, y, 9), P.C["red"][0])
        d.stroke(K.circle(x, y, 9), OC, 3)
    d.end()
    if mode == "death":
        eye(d, -18, -76, 10, mood="x")
        eye(d, 14, -76, 10, mood="x")
    else:
        eye(d, -18, -76, 11, side=-1, look=(-3, 0))
        eye(d, 14, -76, 11, side=1, look=(-3, 0))
        d.shape("M-16,-44 Q0,-54 14,-44 Q0,-38 -16,-44Z", "#4a2a1a", None, ow=3)
    d.end()
    return d


# ---- fire ball, fire creature, rolling stone -------------------------------------------------------

def fireball(t=0.0):
    d = Drawing("fb")
    ph = t * 2 * math.pi
    w = 1 + 0.06 * math.sin(ph * 2)
    d.begin(0, 0, sx=w, sy=2 - w)
    tongues = []
    for k in range(10):
        a = math.radians(k * 36 + t * 36)
        r = 46 + (10 if k % 2 == 0 else 0) + 4 * math.sin(ph + k)
        tongues.append((math.cos(a) * r, math.sin(a) * r - (8 if math.sin(a) < 0 else 0)))
    d.shape(K.blob(tongues, 0.7), P.C["fire"][0], P.C["fire"][1], depth=8, ow=OW)
    d.fill(K.circle(0, 4, 26), P.C["flame"][0])
    d.end()
    eye(d, -12, -2, 8, side=-1, look=(-2, 0))
    eye(d, 12, -2, 8, side=1, look=(-2, 0))
    return d


def fire_evil(t=0.0):
    d = Drawing("fe")
    ph = t * 2 * math.pi
    for i, x in enumerate((-14, 14)):
        a = math.sin(ph + i * math.pi) * 30
        d.begin(x, -30, r=a)
        d.limb([(0, 0), (0, 26)], P.C["dark"][0], 11, ow=5)
        d.end()
    bob = -abs(math.sin(ph)) * 6
    d.begin(0, bob)
    flames = [(-40, -40), (-36, -80), (-16, -96), (0, -130 + 8 * math.sin(ph * 2)), (14, -100),
              (40, -118 + 6 * math.cos(ph * 2)), (44, -70), (38, -36), (0, -24)]
    d.shape(K.blob(flames, 0.8), P.C["fire"][0], P.C["fire"][1], depth=9, ow=OW)
    d.fill(K.blob([(-24, -40), (-18, -72), (0, -96), (14, -74), (24, -40), (0, -32)], 0.8),
           P.C["flame"][0])
    eye(d, -14, -62, 9, side=-1, look=(-3, 0))
    eye(d, 10, -62, 9, side=1, look=(-3, 0))
    d.shape("M-14,-44 Q0,-36 12,-44 Q0,-48 -14,-44Z", "#7a2a1a", None, ow=3)
    d.end()
    return d


def stone_ball(t=0.0):
    d = Drawing("sb")
    st, sts = ("#a9a3a0", "#7c7470")
    d.begin(0, 0, r=-t * 360)
    d.shape(K.blob([(-50, -8), (-36, -40), (0, -52), (38, -38), (52, 0), (38, 38), (0, 52),
                    (-38, 40)], 1.0), st, sts, depth=12, ow=OW)
    for (x, y, r) in ((-20, 20, 8), (22, 26, 6), (26, -22, 7)):
        d.shape(K.circle(x, y, r), sts, None, ow=3)
    d.stroke("M-10,-46 L-4,-26 L-18,-12", sts, 4)
    d.end()
    # the face stays upright while the stone rolls
    eye(d, -16, -6, 10, side=-1, look=(-3, 0))
    eye(d, 14, -6, 10, side=1, look=(-3, 0))
    d.shape("M-14,18 Q0,10 14,18", "#3a2a2a", None, ow=3)
    return d


def enemy_bullet(t):
    d = Drawing("eb")
    d.fill(K.blob([(0, -12), (48, 0), (0, 12)], 0.6), "#d89aff", opacity=0.5)
    d.begin(0, 0, r=t * 90)
    d.shape(K.poly(K.star_points(0, 0, 18, 9, 6)), "#a46cf0", "#7446c4", depth=4, ow=5)
    d.end()
    return d


def register(reg):
    a = ATLAS
    gbox = (-96, -150, 96, 24)
    dbox = (-120, -170, 120, 70)
    reg.anim(a, "monster_normal", "move", [chestnut(i / 6.0) for i in range(6)], gbox, fps=10,
             loop=True, note="MonsterNormal walking (1 x 0.7 units), pivot at the feet")
    reg.anim(a, "monster_normal", "hit", [chestnut(0, "hit")], gbox, fps=8, loop=False)
    reg.anim(a, "monster_normal", "death", death_frames(lambda: chestnut(0, "death")), dbox,
             fps=10, loop=False)
    reg.sprite(a, "monster_normal/flat", chestnut(0, "flat"), gbox,
               note="killOnHeadSprite: the stomped look")

    reg.anim(a, "monster_hedgepig", "run", [hedgehog(i / 6.0, "run") for i in range(6)],
             (-110, -150, 110, 24), fps=14, loop=True, note="MonsterHedgepig")
    reg.anim(a, "monster_hedgepig", "move", [hedgehog(i / 6.0, "move") for i in range(6)],
             (-110, -150, 110, 24), fps=9, loop=True)
    reg.anim(a, "monster_hedgepig", "shoot", [hedgehog(i / 5.0, "shoot") for i in range(5)],
             (-110, -150, 110, 24), fps=14, loop=False,
             note="the spine leaves at 0.3 s from (-0.45, 0.45) units")
    reg.anim(a, "monster_hedgepig", "hit", [hedgehog(0, "hit")], (-110, -150, 110, 24), fps=8,
             loop=False)
    reg.anim(a, "monster_hedgepig", "death", death_frames(lambda: hedgehog(0, "death")),
             dbox, fps=10, loop=False)
    reg.anim(a, "hedgepig_spine", "fly", [spine_bullet(i / 2.0) for i in range(2)],
             (-40, -20, 52, 20), fps=10, loop=True, note="the hedgehog's shot, flying left")

    sbox = (-110, -130, 90, 10)
    reg.anim(a, "monster_snail", "move", [snail(i / 6.0) for i in range(6)], sbox, fps=8,
             loop=True, note="MonsterSnail")
    reg.anim(a, "monster_snail", "shouji", [snail(0, "shouji", k) for k in (0.3, 0.6, 0.85, 1.0)],
             sbox, fps=14, loop=False, note="withdrawing into the shell")
    reg.anim(a, "monster_snail", "shell", [snail(0, "shell", 1.0)], sbox, fps=1, loop=True,
             note="in the shell")
    reg.anim(a, "monster_snail", "shake", [snail(0, "shell", 1.0, s / 6.0) for s in range(1, 7)],
             sbox, fps=12, loop=True, note="the last second in the shell")
    reg.anim(a, "monster_snail", "death", death_frames(lambda: snail(0, "death")), dbox,
             fps=10, loop=False)

    fbox = (-80, -80, 80, 80)
    reg.anim(a, "bird_normal", "move", [bird(i / 6.0) for i in range(6)], fbox, fps=14,
             loop=True, note="BirdNormal, pivot at the centre")
    reg.anim(a, "bird_normal", "hit", [bird(0, "hit")], fbox, fps=8, loop=False)
    reg.anim(a, "bird_normal", "death", death_frames(lambda: bird(0, "death"), cy=0), fbox, fps=10,
             loop=False)

    reg.anim(a, "fish_attack", "move", [fish(i / 4.0) for i in range(4)], fbox, fps=10,
             loop=True, note="MonsterFishAttack (leaps left), pivot at the centre")
    reg.anim(a, "fish_attack", "death", [fish(0, "death")], fbox, fps=1, loop=True)
    reg.anim(a, "fish", "move", [fish(i / 4.0, kind="calm") for i in range(4)], fbox, fps=8,
             loop=True, note="MonsterFish")
    reg.anim(a, "fish", "death", [fish(0, "death", kind="calm")], fbox, fps=1, loop=True)

    reg.anim(a, "spider", "idle", [spider(i / 4.0) for i in range(4)], (-80, -60, 80, 60),
             fps=8, loop=True, note="MonsterSpider; its thread is a line from the top centre")
    reg.anim(a, "spider", "death", [spider(0, "death")], (-80, -60, 80, 60), fps=1, loop=True)

    reg.anim(a, "tree_moving", "move", [tree(i / 6.0) for i in range(6)], (-96, -230, 96, 12),
             fps=8, loop=True, note="MonsterTreeMoving, pivot at the bottom centre")
    reg.anim(a, "tree_moving", "death", [tree(0, "death")], (-96, -230, 96, 12), fps=1,
             loop=True)

    reg.anim(a, "fireball", "idle", [fireball(i / 6.0) for i in range(6)], (-72, -72, 72, 72),
             fps=12, loop=True, note="FireBall, pivot at the centre")
    reg.anim(a, "fire_evil", "run", [fire_evil(i / 6.0) for i in range(6)], (-70, -150, 70, 12),
             fps=14, loop=True, note="FireEvil, pivot at the feet")
    reg.anim(a, "chasing_stone", "roll", [stone_ball(i / 8.0) for i in range(8)],
             (-72, -72, 72, 72), fps=12, loop=True, note="ChasingStone, pivot at the centre")
    reg.anim(a, "enemy_bullet", "fly", [enemy_bullet(i / 4.0) for i in range(4)],
             (-30, -26, 56, 26), fps=12, loop=True, note="a generic enemy shot, flying left")
