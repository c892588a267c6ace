"""The game's icon: the hicolor set for the desktop and the window's own.

Drawn from the game's pixel art: a hand-drawn 16-pixel Tumbo, and at 32
pixels the game's own Tumbo sprite standing on grass under the sky. Larger
sizes are whole-number enlargements of one of the two, so every size keeps
hard pixel edges.
"""

from __future__ import annotations

import characters
import pixelkit as pk

N = 32


def _rounded(img, radius: int):
    """Clears the corners outside a circle of `radius` pixels."""
    w, h = img.size
    r = radius - 0.5
    for y in range(radius):
        for x in range(radius):
            if (radius - 0.5 - x) ** 2 + (radius - 0.5 - y) ** 2 > r * r + 0.5:
                for cx, cy in ((x, y), (w - 1 - x, y), (x, h - 1 - y), (w - 1 - x, h - 1 - y)):
                    img.putpixel((cx, cy), pk.CLEAR)
    return img


def icon16():
    return pk.load_maps("app_icon.txt")["icon16"]


def icon32():
    img = pk.new(N, N, "sky")
    # a cloud in the top left, where the light comes from
    pk.ellipse(img, 2, 4, 9, 8, "mist")
    pk.ellipse(img, 4, 2, 9, 7, "white")
    pk.rect(img, 2, 7, 11, 8, "mist")
    # ground: a lit edge, grass and the shade under it
    pk.rect(img, 0, 26, N - 1, 26, "grasslight")
    pk.rect(img, 0, 27, N - 1, 29, "grass")
    pk.rect(img, 0, 30, N - 1, N - 1, "grassdark")
    for x in range(1, N, 4):
        pk.put(img, x, 28, "grassdark")
    pk.paste(img, characters.tumbo(characters.BASE))
    return _rounded(img, 3)


# The hicolor sizes and how each is made.
SIZES = {16: (icon16, 1), 32: (icon32, 1), 48: (icon16, 3), 64: (icon32, 2),
         128: (icon32, 4), 256: (icon32, 8)}
WINDOW_SIZE = 64


def sized(size: int):
    make, factor = SIZES[size]
    return pk.scale(make(), factor)


def hicolor_files():
    return {f"{s}x{s}/apps/tumbo.png": (lambda s=s: sized(s)) for s in SIZES}


def window_files():
    return {"window_icon.png": lambda: sized(WINDOW_SIZE)}
