"""Drawing kit for Bramblix art: cartoon shapes written as SVG.

Every picture is drawn in pixels at 128 px per world unit, y pointing down (SVG), with the
origin at the sprite's pivot. A shape gets a thick dark outline (drawn under its fill, so
overlapping parts keep clean joins), one flat base colour and, optionally, one shade: the part
of the shape that a copy shifted towards the light (top left) does not cover. The light offset
is kept in screen space whatever the group rotations, so the light stays consistent.
"""

import math

OUTLINE = "#2b1b2e"
OUTLINE_W = 6.0  # px at 128 px per unit: visible outline width (the stroke is twice this)
LIGHT = (-0.7071, -0.7071)  # unit vector towards the light (up-left on screen)


def f(n):
    """A number as short, stable SVG text."""
    if isinstance(n, int):
        return str(n)
    r = round(n, 2)
    if r == int(r):
        return str(int(r))
    s = f"{r:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


# ---- path builders (all closed unless said) -------------------------------------------------

def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def ellipse(cx, cy, rx, ry):
    return (f"M{f(cx - rx)},{f(cy)}A{f(rx)},{f(ry)} 0 1,0 {f(cx + rx)},{f(cy)}"
            f"A{f(rx)},{f(ry)} 0 1,0 {f(cx - rx)},{f(cy)}Z")


def rrect(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    if r == 0:
        return f"M{f(x)},{f(y)}H{f(x + w)}V{f(y + h)}H{f(x)}Z"
    return (f"M{f(x + r)},{f(y)}H{f(x + w - r)}A{f(r)},{f(r)} 0 0,1 {f(x + w)},{f(y + r)}"
            f"V{f(y + h - r)}A{f(r)},{f(r)} 0 0,1 {f(x + w - r)},{f(y + h)}"
            f"H{f(x + r)}A{f(r)},{f(r)} 0 0,1 {f(x)},{f(y + h - r)}"
            f"V{f(y + r)}A{f(r)},{f(r)} 0 0,1 {f(x + r)},{f(y)}Z")


def poly(points):
    return "M" + "L".join(f"{f(x)},{f(y)}" for x, y in points) + "Z"


def polyline(points):
    return "M" + "L".join(f"{f(x)},{f(y)}" for x, y in points)


def blob(points, tension=1.0, closed=True):
    """A smooth curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return poly(points) if closed else polyline(points)
    out = [f"M{f(points[0][0])},{f(points[0][1])}"]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        k = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        out.append(f"C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}")
    if closed:
        out.append("Z")
    return "".join(out)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    p = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p


def rounded_star(cx, cy, r_out, r_in, n=5, rot=-90.0):
    return blob(star_points(cx, cy, r_out, r_in, n, rot), tension=0.35)


def heart(cx, cy, s):
    """A heart of about 2s wide, centred on (cx, cy)."""
    return (f"M{f(cx)},{f(cy + s * 0.95)}"
            f"C{f(cx - s * 0.3)},{f(cy + s * 0.7)} {f(cx - s * 1.05)},{f(cy + s * 0.25)} "
            f"{f(cx - s * 1.0)},{f(cy - s * 0.3)}"
            f"C{f(cx - s * 0.95)},{f(cy - s * 0.85)} {f(cx - s * 0.25)},{f(cy - s * 1.0)} "
            f"{f(cx)},{f(cy - s * 0.45)}"
            f"C{f(cx + s * 0.25)},{f(cy - s * 1.0)} {f(cx + s * 0.95)},{f(cy - s * 0.85)} "
            f"{f(cx + s * 1.0)},{f(cy - s * 0.3)}"
            f"C{f(cx + s * 1.05)},{f(cy + s * 0.25)} {f(cx + s * 0.3)},{f(cy + s * 0.7)} "
            f"{f(cx)},{f(cy + s * 0.95)}Z")


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    """Mix two #rrggbb colours."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{int(round(lerp(x, y, t))):02x}" for x, y in zip(a, b))


def rot(p, deg, c=(0.0, 0.0)):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


class Drawing:
    """Collects SVG elements of one picture; groups keep track of their linear transform."""

    def __init__(self, prefix="d"):
        self.parts = []
        self.defs = []
        self.prefix = prefix
        self.counter = 0
        self.mats = [(1.0, 0.0, 0.0, 1.0)]  # stack of cumulative 2x2 linear maps (a b; c d)

    # ---- structure ----
    def uid(self, kind="c"):
        self.counter += 1
        return f"{self.prefix}{kind}{self.counter}"

    def raw(self, s):
        self.parts.append(s)

    def begin(self, tx=0.0, ty=0.0, r=0.0, sx=1.0, sy=1.0, opacity=None):
        t = []
        if tx or ty:
            t.append(f"translate({f(tx)},{f(ty)})")
        if r:
            t.append(f"rotate({f(r)})")
        if sx != 1 or sy != 1:
            t.append(f"scale({f(sx)},{f(sy)})")
        attrs = f' transform="{" ".join(t)}"' if t else ""
        if opacity is not None and opacity < 1:
            attrs += f' opacity="{f(opacity)}"'
        self.parts.append(f"<g{attrs}>")
        a, b, c, d = self.mats[-1]
        ca, sa = math.cos(math.radians(r)), math.sin(math.radians(r))
        # local linear map L = R * S ; cumulative M = parent * L
        la, lb, lc, ld = ca * sx, -sa * sy, sa * sx, ca * sy
        self.mats.append((a * la + b * lc, a * lb + b * ld, c * la + d * lc, c * lb + d * ld))

    def end(self):
        self.parts.append("</g>")
        self.mats.pop()

    def local_offset(self, dx, dy):
        """A screen-space offset expressed in the current group's coordinates."""
        a, b, c, d = self.mats[-1]
        det = a * d - b * c
        if abs(det) < 1e-9:
            return (dx, dy)
        return ((d * dx - b * dy) / det, (-c * dx + a * dy) / det)

    # ---- painting ----
    def shape(self, d, fill, shade=None, outline=True, ow=OUTLINE_W, depth=None, hi=None,
              hi_color="#ffffff", opacity=None, oc=OUTLINE):
        """A filled shape with outline and optional one-shade crescent (and highlight path)."""
        op = f' opacity="{f(opacity)}"' if opacity is not None else ""
        if outline:
            self.parts.append(f'<path d="{d}" fill="{fill}" stroke="{oc}" '
                              f'stroke-width="{f(ow * 2)}" stroke-linejoin="round" '
                              f'paint-order="stroke fill"{op}/>')
        else:
            self.parts.append(f'<path d="{d}" fill="{fill}"{op}/>')
        if shade:
            k = depth if depth is not None else 10.0
            # shade fills the shape, then the base colour shifted towards the light covers
            # all but the crescent away from the light
            lx, ly = self.local_offset(LIGHT[0] * k, LIGHT[1] * k)
            cid = self.uid()
            self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
            self.parts.append(f'<g clip-path="url(#{cid})"{op}><path d="{d}" fill="{shade}"/>'
                              f'<path d="{d}" fill="{fill}" transform="translate({f(lx)},'
                              f'{f(ly)})"/></g>')
        if hi:
            self.parts.append(f'<path d="{hi}" fill="{hi_color}" opacity="0.85"/>')

    def fill(self, d, color, opacity=None):
        op = f' opacity="{f(opacity)}"' if opacity is not None else ""
        self.parts.append(f'<path d="{d}" fill="{color}"{op}/>')

    def clipped(self, clip_d, body_fn):
        cid = self.uid()
        self.defs.append(f'<clipPath id="{cid}"><path d="{clip_d}"/></clipPath>')
        self.parts.append(f'<g clip-path="url(#{cid})">')
        body_fn()
        self.parts.append("</g>")

    def stroke(self, d, color, width, cap="round", join="round", opacity=None, dash=None):
        op = f' opacity="{f(opacity)}"' if opacity is not None else ""
        da = f' stroke-dasharray="{dash}"' if dash else ""
        self.parts.append(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{f(width)}" '
                          f'stroke-linecap="{cap}" stroke-linejoin="{join}"{op}{da}/>')

    def limb(self, points, color, width, ow=OUTLINE_W, shade=None, smooth=True):
        """A thick rounded stroke (arm, leg, tail) with its outline."""
        d = blob(points, tension=1.0, closed=False) if smooth and len(points) > 2 else polyline(points)
        self.stroke(d, OUTLINE, width + ow * 2)
        if not shade:
            self.stroke(d, color, width)
        if shade:
            lx, ly = self.local_offset(LIGHT[0] * width * 0.15, LIGHT[1] * width * 0.15)
            self.stroke(d, shade, width)
            self.parts.append(f'<g transform="translate({f(lx)},{f(ly)})">')
            self.stroke(d, color, width * 0.7)
            self.parts.append("</g>")

    def line(self, d, width, color=OUTLINE):
        self.stroke(d, color, width)

    def svg_body(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return defs + "".join(self.parts)
