"""What the terrain painters of worlds 2 to 5 share (the layout is art/tile_layout.py).

A painter draws in a 128 x 128 cell, origin top-left, y down. `ground` draws the earth, lets
the world texture it (`earth`, clipped to the earth so slopes stay clean), lets the world lay
its surface (`surface`: snow, sand, moss, cap stones) and outlines the exposed sides exactly as
world 1 does: the surface outline is the top row of the collider, side outlines are 6 px.
"""

import math

import palette as P
import svgkit as K
from svgkit import Drawing

T = 128
OW = 6.0


def rand(seed):
    """A small deterministic generator of floats in [0, 1)."""
    state = [(seed * 7919 + 104729) % 2147483648]

    def nxt():
        state[0] = (state[0] * 1103515245 + 12345) % 2147483648
        return state[0] / 2147483648.0
    return nxt


def xs(n=32):
    return [T * i / n for i in range(n + 1)]


class Painter:
    prefix = "t"

    def __init__(self, world):
        self.world = world
        self.W = P.WORLDS[world]

    # ---- ground ----------------------------------------------------------------------------
    def ground(self, seed, ysl=0.0, ysr=0.0, left=False, right=False, bottom=False, top=True):
        d = Drawing(self.prefix + "g")

        def ys(x):
            return ysl + (ysr - ysl) * x / T

        body = K.poly([(0, ysl), (T, ysr), (T, T), (0, T)]) if top else K.poly(
            [(0, 0), (T, 0), (T, T), (0, T)])
        d.fill(body, self.W["dirt"][0])
        d.clipped(body, lambda: self.earth(d, seed, ys if top else None))
        if top:
            self.surface(d, ys)
            d.fill(K.poly([(0, ysl - 1), (T, ysr - 1), (T, ysr + OW), (0, ysl + OW)]), P.OUTLINE)
        if left:
            d.fill(K.rrect(0, ysl if top else 0, OW, T, 0), P.OUTLINE)
        if right:
            d.fill(K.rrect(T - OW, ysr if top else 0, OW, T, 0), P.OUTLINE)
        if bottom:
            d.fill(K.rrect(0, T - OW - 10, T, 10, 0), self.W["dirt"][1])
            d.fill(K.rrect(0, T - OW, T, OW, 0), P.OUTLINE)
        return d

    def earth(self, d, seed, ys):
        """Texture of the earth (ys: the surface line, or None below the surface)."""
        self.pebbles(d, seed, ys, self.W["dirt"][1], self.W["dirt_dots"])

    def surface(self, d, ys):
        """The band along the top surface, drawn before its outline line."""
        band = self.band(ys, 30, 6)
        d.fill(band, self.W["grass"][1])
        d.fill(self.band(ys, 22, 5), self.W["grass"][0])

    # ---- helpers -----------------------------------------------------------------------------
    @staticmethod
    def band(ys, depth, amp, period=64, phase=0.0, n=32):
        """The strip from the surface line down to a wavy edge `depth` px below it."""
        top = [(x, ys(x) - 1) for x in xs(n)]
        low = [(x, ys(x) + depth + amp * math.cos(2 * math.pi * x / period + phase))
               for x in xs(n)]
        return K.poly(top + list(reversed(low)))

    @staticmethod
    def wave(ys, depth, amp, period=64, phase=0.0, n=32):
        return [(x, ys(x) + depth + amp * math.cos(2 * math.pi * x / period + phase))
                for x in xs(n)]

    @staticmethod
    def pebbles(d, seed, ys, color, dots, count=7, below=50):
        nxt = rand(seed)
        for k in range(count):
            x = 14 + nxt() * 100
            y = 16 + nxt() * 98
            r = 3 + k % 3 * 2
            if ys is not None and y < ys(x) + below:
                continue
            d.fill(K.ellipse(x, y, r * 1.4, r), color)
            d.fill(K.ellipse(x - r * 0.4, y - r * 0.35, r * 0.5, r * 0.35), dots)

    @staticmethod
    def bricks(d, color_line, shade, rows=4, width=64, line=4, bevel=6):
        """Brick courses 128 / rows px high, joints offset every other course."""
        h = T / rows
        for r in range(rows):
            y = r * h
            d.stroke(f"M0,{K.f(y)}H{T}", color_line, line)
            off = 0 if r % 2 == 0 else width / 2
            x = off
            while x <= T:
                d.stroke(f"M{K.f(x)},{K.f(y)}V{K.f(y + h)}", color_line, line)
                x += width
            d.fill(K.rrect(0, y + h - bevel - line / 2, T, bevel, 0), shade, opacity=0.6)

    @staticmethod
    def sides(d):
        d.fill(K.rrect(0, 0, OW, T, 0), P.OUTLINE)
        d.fill(K.rrect(T - OW, 0, OW, T, 0), P.OUTLINE)

    def plank_board(self, d, kind, color, shade, y=2, h=30, r=8):
        """A board across the tile with rounded ends on the end tiles (as world 1's planks)."""
        x0 = 10 if kind == "left" else 0
        x1 = T - 10 if kind == "right" else T
        left_ext = 0 if kind == "left" else 20
        right_ext = 0 if kind == "right" else 20
        d.shape(K.rrect(x0 - left_ext, y, (x1 - x0) + left_ext + right_ext, h,
                        r if kind != "mid" else 0), color, shade, depth=6, ow=OW)
        return x0, x1

    def sign_post(self, d, wood, woods, board=None):
        d.shape(K.rrect(58, 60, 14, 68, 4), woods, None, ow=5)
        d.shape(K.poly([(16, 34), (96, 34), (118, 56), (96, 78), (16, 78)]), board or wood, woods,
                depth=5, ow=5)
        d.stroke("M34,56 H84 M70,44 L86,56 L70,68", P.OUTLINE, 7)

    def spikes_row(self, d, spike, base, pointy=62):
        for k in range(2):
            x0 = k * 64
            d.shape(K.poly([(x0 + 6, T - 6), (x0 + 32, T - pointy), (x0 + 58, T - 6)]),
                    spike[0], spike[1], depth=7, ow=5)
        d.shape(K.rrect(0, T - 16, T, 14, 5), base[0], base[1], ow=5)
