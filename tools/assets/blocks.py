"""Developer-mode code blocks, the floor, the overlays and the mode badge.

Every code block shares one frame; the face colour tells the family apart:
blue for values and operators, orange for commands, teal for things.
"""

from __future__ import annotations

import pixelkit as pk

N = 32

FAMILIES = {
    # face, light edge, dark edge, glyph shadow
    "operator": ("blue", "sky", "deep", "deep"),
    "command": ("orange", "gold", "reddark", "reddark"),
    "thing": ("teal", "aqua", "night", "night"),
}


def block_frame(family: str):
    face, light, dark, _ = FAMILIES[family]
    img = pk.new(N, N)
    pk.rect(img, 1, 1, N - 2, N - 2, "ink")
    pk.rect(img, 2, 2, N - 3, N - 3, dark)
    pk.rect(img, 2, 2, N - 4, N - 4, light)
    pk.rect(img, 3, 3, N - 4, N - 4, face)
    return img


ICONS = pk.load_maps("icons.txt")


def _icon(name):
    return pk.outline(ICONS[name], "ink")


def _draw_icon(kind: str):
    """The picture part of a block, on a clear 32 x 32 layer."""
    img = pk.new(N, N)
    if kind == "vel":
        # two chevrons and speed lines
        for x0 in (12, 17):
            pk.polygon(img, [(x0, 6), (x0 + 3, 6), (x0 + 7, 11.5), (x0 + 3, 17), (x0, 17), (x0 + 4, 11.5)], "white")
        for y, x0 in ((8, 7), (11, 6), (15, 7)):
            pk.rect(img, x0, y, 10, y + 1, "white")
        return pk.outline(img, "ink")
    if kind in ("jump", "death", "key", "touch"):
        icon = _icon(kind)
        pk.paste(img, icon, 16 - icon.width // 2, 12 - icon.height // 2)
        return img
    if kind == "coin":
        pk.disc(img, 15.5, 11.5, 6, "golddark")
        pk.disc(img, 15, 11, 5, "gold")
        pk.rect(img, 15, 8, 16, 14, "cream")
        pk.put(img, 12, 8, "cream")
    elif kind in ("open", "close"):
        pk.rect(img, 10, 5, 21, 18, "steel")
        pk.rect(img, 11, 6, 20, 18, "ink" if kind == "open" else "dirt")
        if kind == "close":
            pk.rect(img, 15, 6, 15, 18, "dirtdark")
            pk.rect(img, 18, 12, 19, 13, "gold")
        else:
            pk.polygon(img, [(11, 6), (7, 4), (7, 20), (11, 18)], "dirt")
            pk.put(img, 8, 12, "gold")
    elif kind == "air":
        pk.disc(img, 12, 12, 4, "white")
        pk.disc(img, 17, 10, 5, "white")
        pk.disc(img, 21, 13, 3, "white")
        pk.rect(img, 9, 14, 23, 16, "white")
        pk.rect(img, 10, 16, 23, 16, "mist")
    elif kind == "tumbo":
        pk.ellipse(img, 9, 5, 22, 18, "violet")
        pk.ellipse(img, 11, 7, 14, 9, "lilac")
        pk.rect(img, 13, 10, 13, 12, "ink")
        pk.rect(img, 18, 10, 18, 12, "ink")
        pk.rect(img, 15, 14, 16, 14, "ink")
        pk.rect(img, 16, 2, 18, 3, "grass")
        pk.put(img, 15, 4, "grassdark")
    elif kind == "grass":
        pk.rect(img, 8, 13, 23, 18, "dirt")
        pk.rect(img, 8, 11, 23, 13, "grass")
        for x, h in ((9, 3), (11, 5), (13, 2), (15, 6), (17, 3), (19, 5), (21, 3)):
            pk.rect(img, x, 11 - h, x, 10, "grasslight")
    elif kind == "honey":
        pk.polygon(img, [(15.5, 4), (21, 12), (10, 12)], "gold")
        pk.disc(img, 15.5, 13, 5.5, "gold")
        pk.rect(img, 12, 10, 13, 13, "cream")
        pk.shade(img, "gold", "golddark")
    elif kind == "ice":
        pk.rect(img, 10, 6, 21, 17, "aqua")
        pk.rect(img, 10, 6, 21, 7, "mist")
        pk.rect(img, 10, 6, 11, 17, "mist")
        pk.rect(img, 13, 9, 14, 10, "white")
        pk.shade(img, "aqua", "teal")
    elif kind == "spike":
        for i in range(3):
            x0 = 8 + i * 6
            pk.polygon(img, [(x0, 17), (x0 + 3, 6), (x0 + 6, 17)], "silver")
            pk.polygon(img, [(x0 + 3, 6), (x0 + 6, 17), (x0 + 3, 17)], "steel")
        pk.rect(img, 8, 17, 23, 18, "slate")
    return pk.outline(img, "ink")


LABELS = {"vel": "VEL", "jump": "JUMP", "death": "DEATH", "key": "KEY", "touch": "TOUCH",
          "coin": "COIN", "open": "OPEN", "close": "CLOSE", "air": "AIR", "tumbo": "TUMBO",
          "grass": "GRASS", "honey": "HONEY", "ice": "ICE", "spike": "SPIKE"}


def word_block(family: str, word: str):
    """A block that carries only its glyph or word, large."""
    img = block_frame(family)
    shadow = FAMILIES[family][3]
    pk.big_text(img, 15, 10, word, "white", shadow=shadow)
    return img


def icon_block(family: str, kind: str):
    """A block with a picture and its word underneath."""
    img = block_frame(family)
    pk.paste(img, _draw_icon(kind))
    pk.text_centered(img, 15, 21, LABELS[kind], "white", shadow=FAMILIES[family][3])
    return img


def floor():
    # A raised floor plate; holes in the board show the darker background.
    img = pk.new(N, N, "night")
    pk.rect(img, 1, 1, N - 2, N - 2, "slate")
    for x, y in ((3, 3), (N - 4, 3), (3, N - 4), (N - 4, N - 4)):
        pk.put(img, x, y, "steel")
        pk.put(img, x + 1, y + 1, "night")
    return img


def arrow_right():
    # The board draws this picture instead of the floor of the cell under an
    # If, so it carries the floor as well as the arrow.
    img = floor()
    arrow = pk.new(N, N)
    pk.rect(arrow, 7, 13, 17, 18, "gold")
    pk.polygon(arrow, [(17, 8), (25, 15.5), (17, 23)], "gold")
    pk.paste(img, pk.outline(arrow, "ink"))
    return img


def locked_overlay():
    img = pk.new(N, N)
    for i in range(0, N, 4):
        pk.put(img, i, 0, "silver")
        pk.put(img, 0, i, "silver")
        pk.put(img, N - 1, i, "silver")
        pk.put(img, i, N - 1, "silver")
    lock = pk.new(N, N)
    pk.frame(lock, 22, 19, 27, 24, "steel")
    pk.rect(lock, 21, 23, 28, 29, "gold")
    pk.rect(lock, 24, 25, 25, 27, "ink")
    pk.paste(img, pk.outline(lock, "ink"))
    return img


def selected_overlay():
    img = pk.new(N, N)
    for x0, y0, sx, sy in ((0, 0, 1, 1), (N - 1, 0, -1, 1), (0, N - 1, 1, -1), (N - 1, N - 1, -1, -1)):
        for i in range(7):
            for t in range(2):
                pk.put(img, x0 + sx * i, y0 + sy * t, "white")
                pk.put(img, x0 + sx * t, y0 + sy * i, "white")
    return img


def mode_dev():
    img = pk.new(36, 8)
    pk.rect(img, 1, 0, 34, 7, "ink")
    pk.rect(img, 0, 1, 35, 6, "ink")
    pk.rect(img, 1, 1, 34, 6, "deep")
    pk.put(img, 1, 1, "blue")
    pk.text_centered(img, 18, 1, "DEV", "white", shadow="ink")
    return img


OPERATORS = {
    "zero_block.png": "0", "one_block.png": "1", "two_block.png": "2",
    "three_block.png": "3", "four_block.png": "4", "five_block.png": "5",
    "six_block.png": "6", "seven_block.png": "7", "eight_block.png": "8",
    "nine_block.png": "9", "plus_block.png": "+", "minus_block.png": "-",
    "equal_block.png": "=", "not_block.png": "NOT",
}
COMMANDS = {
    "if_block.png": "IF", "speed_block.png": "vel", "jump_block.png": "jump",
    "coin_block.png": "coin", "open_block.png": "open", "close_block.png": "close",
    "death_block.png": "death",
}
THINGS = {
    "air_block.png": "air", "tumbo_block.png": "tumbo", "grass_block.png": "grass",
    "honey_block.png": "honey", "ice_block.png": "ice", "key_block.png": "key",
    "spike_block.png": "spike", "touch_block.png": "touch", "x_block.png": "X",
    "y_block.png": "Y",
}


def block_files():
    files = {}
    for group, family in ((OPERATORS, "operator"), (COMMANDS, "command"), (THINGS, "thing")):
        for name, word in group.items():
            # upper case: a glyph or word only; lower case: a picture with its word
            if word.isupper() or not word.isalpha():
                files[name] = (lambda f=family, w=word: word_block(f, w))
            else:
                files[name] = (lambda f=family, k=word: icon_block(f, k))
    files["dev_block.png"] = floor
    files["arrow_right.png"] = arrow_right
    files["locked_overlay.png"] = locked_overlay
    files["selected_overlay.png"] = selected_overlay
    files["mode_dev.png"] = mode_dev
    return files
