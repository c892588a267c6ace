"""Tumbo's twelve sprites and the developer avatar.

Tumbo is drawn from a few pose numbers (body size, lean, eyes, feet) so all
twelve frames share one shape. Left-facing frames are drawn, not mirrored,
so the highlight stays on the top left like everywhere else.
"""

from __future__ import annotations

import math
from dataclasses import dataclass

import pixelkit as pk

N = 32


@dataclass
class Pose:
    w: float = 20  # body width
    h: float = 19  # body height
    face: int = 0  # -1 left, 0 front, 1 right
    look_y: int = 0  # pupils up (-1) or down (1)
    eyes: str = "open"  # open, closed, wide
    feet: str = "stand"  # stand, stride, tuck, spread
    lift: int = 0  # body raised above the feet
    mouth: str = "smile"  # smile, o, flat


def tumbo(p: Pose):
    img = pk.new(N, N)
    cx = 15.5 + p.face * 1.0
    bottom = 29 - p.lift
    top = bottom - p.h
    # feet first, the body overlaps them
    fy = 29
    if p.feet == "stand":
        feet = [(cx - 6, fy), (cx + 4, fy)]
    elif p.feet == "stride":
        feet = [(cx - 8 + p.face, fy), (cx + 5 + p.face, fy - 1)]
    elif p.feet == "tuck":
        feet = [(cx - 4, bottom - 1), (cx + 2, bottom - 1)]
    else:  # spread
        feet = [(cx - 9, bottom - 2), (cx + 7, bottom - 2)]
    for fx, fyy in feet:
        pk.ellipse(img, fx, fyy, fx + 3, fyy + 2, "purple")
    pk.ellipse(img, cx - p.w / 2, top, cx + p.w / 2 - 1, bottom, "violet")
    # shade on the lower right, light on the upper left
    sh = pk.new(N, N)
    pk.ellipse(sh, cx - p.w / 2 + 2, top + 2, cx + p.w / 2 + 1, bottom + 2, "purple")
    body = img.copy()
    px, bx, sx = img.load(), body.load(), sh.load()
    for y in range(N):
        for x in range(N):
            if bx[x, y] == pk.col("violet") and sx[x, y][3] == 0:
                px[x, y] = pk.col("purple")
    pk.ellipse(img, cx - p.w / 2 + 3, top + 2, cx - p.w / 2 + 7, top + 5, "lilac")
    pk.put(img, int(cx - p.w / 2 + 4), int(top + 3), "white")
    # sprout
    sx0 = int(cx) + p.face
    pk.line(img, sx0, int(top) - 1, sx0, int(top), "grassdark")
    pk.rect(img, sx0 + 1, int(top) - 3, sx0 + 3, int(top) - 2, "grass")
    pk.rect(img, sx0 - 2, int(top) - 2, sx0 - 1, int(top) - 2, "grasslight")
    # eyes
    ey = int(top + p.h * 0.38)
    ex = int(cx) + p.face * 3
    for dx in (-5, 2):
        x = ex + dx
        if p.eyes == "closed":
            pk.rect(img, x, ey + 2, x + 2, ey + 2, "ink")
            continue
        tall = 5 if p.eyes == "wide" else 4
        pk.rect(img, x, ey, x + 2, ey + tall - 1, "white")
        pupil_x = x + 1 + (1 if p.face > 0 else 0) - (1 if p.face < 0 else 0)
        pupil_y = ey + 1 + (1 if p.look_y > 0 else 0) - (1 if p.look_y < 0 else 0) + (1 if p.eyes == "wide" else 0)
        pk.rect(img, pupil_x, pupil_y, pupil_x, pupil_y + 1, "ink")
    my = ey + 6
    mx = int(cx) + p.face * 3 - 1
    if p.mouth == "smile":
        pk.rect(img, mx - 1, my, mx + 2, my, "ink")
        pk.put(img, mx - 2, my - 1, "ink")
        pk.put(img, mx + 3, my - 1, "ink")
    elif p.mouth == "o":
        pk.rect(img, mx, my, mx + 1, my + 1, "reddark")
    else:
        pk.rect(img, mx, my, mx + 1, my, "ink")
    pk.put(img, ex - 6, ey + 5, "pink")
    pk.put(img, ex + 6, ey + 5, "pink")
    return pk.outline(img, "ink")


def _facing(p: Pose, face: int) -> Pose:
    return Pose(**{**p.__dict__, "face": face})


BASE = Pose()
WALK = Pose(w=20, h=19, feet="stride", lift=1)
RISE = Pose(w=16, h=23, look_y=-1, feet="tuck", lift=1, mouth="flat")
FALL = Pose(w=21, h=19, eyes="wide", look_y=1, feet="spread", lift=2, mouth="o")
LAND = Pose(w=24, h=14, mouth="flat")


def tumbo_files():
    return {
        "Tumbo.png": lambda: tumbo(BASE),
        "tumbo_idle1.png": lambda: tumbo(Pose(h=18, eyes="closed", mouth="flat")),
        "tumbo_idle2.png": lambda: tumbo(Pose(h=20, look_y=-1)),
        "tumbo_right.png": lambda: tumbo(_facing(WALK, 1)),
        "tumbo_left.png": lambda: tumbo(_facing(WALK, -1)),
        "tumbo_long.png": lambda: tumbo(RISE),
        "tumbo_right_long.png": lambda: tumbo(_facing(RISE, 1)),
        "tumbo_left_long.png": lambda: tumbo(_facing(RISE, -1)),
        "tumbo_fall.png": lambda: tumbo(FALL),
        "tumbo_right_fall.png": lambda: tumbo(_facing(FALL, 1)),
        "tumbo_left_fall.png": lambda: tumbo(_facing(FALL, -1)),
        "tumbo_short.png": lambda: tumbo(LAND),
    }


# -- developer avatar -----------------------------------------------------------


def nurd(direction: str):
    """A programmer in a hoodie, seen from above at a slant."""
    img = pk.new(N, N)
    # shadow on the floor
    pk.ellipse(img, 8, 26, 23, 30, "night")
    # body (hoodie)
    pk.ellipse(img, 9, 15, 22, 29, "blue")
    pk.ellipse(img, 10, 16, 16, 22, "sky")
    # head
    hx = 15.5 + {"left": -1, "right": 1}.get(direction, 0)
    pk.ellipse(img, hx - 6, 4, hx + 5, 16, "skin")
    if direction == "up":
        pk.ellipse(img, hx - 6, 3, hx + 5, 15, "dirtdark")
    else:
        pk.ellipse(img, hx - 6, 3, hx + 5, 9, "dirtdark")
        if direction in ("idle", "down"):
            for gx in (hx - 4.5, hx + 0.5):
                pk.frame(img, int(gx), 10, int(gx) + 3, 12, "ink")
            pk.rect(img, int(hx) - 1, 11, int(hx), 11, "ink")
        else:
            d = 1 if direction == "right" else -1
            gx = int(hx + 2 * d) - (0 if d > 0 else 3)
            pk.frame(img, gx, 10, gx + 3, 12, "ink")
    if direction == "idle":
        # laptop held in front
        pk.rect(img, 10, 21, 21, 26, "slate")
        pk.rect(img, 11, 22, 20, 25, "aqua")
    return pk.outline(img, "ink")


def nurd_files():
    return {
        "nurd.png": lambda: nurd("idle"),
        "nurd_right.png": lambda: nurd("right"),
        "nurd_left.png": lambda: nurd("left"),
        "nurd_up.png": lambda: nurd("up"),
        "nurd_down.png": lambda: nurd("down"),
    }
