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
    # the lit part is the body moved up-left; the rest is in shade
    pk.ellipse(sh, cx - p.w / 2 - 2, top - 2, cx + p.w / 2 - 4, bottom - 2, "purple")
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
    # eyes: dark ovals with a glint, pushed towards the facing side
    ey = int(top + p.h * 0.36)
    ex = int(cx) + p.face * (3 if p.w >= 19 else 1)
    for dx in ((-5, 3) if p.w >= 19 else (-4, 3)):
        x = ex + dx
        if p.eyes == "dazed":
            for i in (-1, 0, 1):
                pk.put(img, x + i, ey + 1 + i, "ink")
                pk.put(img, x + i, ey + 1 - i, "ink")
            continue
        if p.eyes == "closed":
            pk.rect(img, x - 1, ey + 2, x + 1, ey + 2, "ink")
            pk.put(img, x - 2, ey + 1, "ink")
            pk.put(img, x + 2, ey + 1, "ink")
            continue
        tall = 5 if p.eyes == "wide" else 4
        y0 = ey + (1 if p.look_y > 0 else 0) - (1 if p.look_y < 0 else 0)
        if p.eyes == "wide":
            pk.rect(img, x - 2, y0 - 1, x + 2, y0 + tall - 1, "white")
        pk.rect(img, x - 1, y0, x, y0 + tall - 2, "ink")
        pk.put(img, x - 1, y0, "white")
    my = ey + 6
    mx = int(cx) + p.face * 4 - 1
    if p.mouth == "smile":
        pk.rect(img, mx, my, mx + 1, my, "ink")
        pk.put(img, mx - 1, my - 1, "ink")
        pk.put(img, mx + 2, my - 1, "ink")
    elif p.mouth == "o":
        pk.rect(img, mx, my, mx + 1, my + 1, "reddark")
    else:
        pk.rect(img, mx, my, mx + 1, my, "ink")
    # cheeks stay on the body whatever the facing
    for x in (ex - 8, ex + 6):
        if img.getpixel((x, ey + 4))[3] and img.getpixel((x + 1, ey + 4))[3]:
            pk.rect(img, x, ey + 4, x + 1, ey + 4, "pink")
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
    side = {"left": -1, "right": 1}.get(direction, 0)
    walking = direction != "idle"
    # legs and shoes
    if side:
        legs = [(12 - side, 26, 4), (17 + side, 25, 4)]
    elif walking:
        legs = [(11, 25, 5), (17, 26, 4)]
    else:
        legs = [(11, 26, 4), (17, 26, 4)]
    for x, y, h in legs:
        pk.rect(img, x, y, x + 3, y + h - 1, "night")
        pk.rect(img, x, y + h - 2, x + 3, y + h - 1, "ink" if direction == "up" else "slate")
    # hoodie, lit from the top left
    pk.ellipse(img, 8, 14, 23, 28, "deep")
    pk.ellipse(img, 8, 14, 22, 26, "blue")
    pk.ellipse(img, 10, 15, 15, 20, "sky")
    # arms
    if side:
        ax = 15 + side * 2
        pk.rect(img, ax - 1, 18, ax + 1, 23, "deep")
        pk.rect(img, ax - 1 + side * 2, 23, ax + 1 + side * 2, 24, "skin")
    else:
        for ax in (7, 23):
            pk.rect(img, ax, 17, ax + 1, 23, "deep" if ax > 15 else "blue")
            pk.rect(img, ax, 24, ax + 1, 25, "skin")
    # head
    hx = 15.5 + side
    pk.ellipse(img, hx - 6, 3, hx + 5, 15, "skin")
    pk.shade(img, "skin", "skindark")
    if direction == "up":
        pk.ellipse(img, hx - 6, 3, hx + 5, 15, "dirtdark")
        pk.ellipse(img, hx - 4, 4, hx + 1, 8, "dirt")
        pk.rect(img, 11, 15, 20, 17, "deep")  # hood on the back
    elif side:
        # hair at the back of the head, glasses and nose in front
        pk.ellipse(img, hx - 6, 2, hx + 5, 9, "dirtdark")
        back = int(hx) - 6 if side > 0 else int(hx) + 2
        pk.rect(img, back, 6, back + 3, 11, "dirtdark")
        gx = int(hx) + 1 if side > 0 else int(hx) - 5
        pk.frame(img, gx, 9, gx + 3, 11, "ink")
        pk.put(img, gx + 1, 10, "mist")
        nose = int(hx) + 6 if side > 0 else int(hx) - 7
        pk.put(img, nose, 11, "skin")
        pk.rect(img, gx - side, 13, gx + 1 - side, 13, "skindark")
    else:
        pk.ellipse(img, hx - 6, 2, hx + 5, 8, "dirtdark")
        pk.rect(img, int(hx) - 6, 5, int(hx) - 5, 10, "dirtdark")
        pk.rect(img, int(hx) + 4, 5, int(hx) + 5, 10, "dirtdark")
        for gx in (int(hx) - 5, int(hx) + 1):
            pk.frame(img, gx, 9, gx + 3, 11, "ink")
            pk.put(img, gx + 1, 10, "mist")
        pk.rect(img, int(hx) - 1, 10, int(hx), 10, "ink")
        pk.rect(img, int(hx) - 1, 13, int(hx) + 1, 13, "skindark")
        # hoodie strings
        pk.rect(img, 13, 17, 13, 20, "white")
        pk.rect(img, 18, 17, 18, 20, "white")
    if direction == "idle":
        # laptop held in front
        pk.rect(img, 9, 20, 22, 25, "slate")
        pk.rect(img, 10, 21, 21, 24, "aqua")
        pk.rect(img, 11, 22, 14, 22, "white")
        pk.rect(img, 11, 23, 17, 23, "teal")
    return pk.outline(img, "ink")


def nurd_files():
    return {
        "nurd.png": lambda: nurd("idle"),
        "nurd_right.png": lambda: nurd("right"),
        "nurd_left.png": lambda: nurd("left"),
        "nurd_up.png": lambda: nurd("up"),
        "nurd_down.png": lambda: nurd("down"),
    }
