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


def word_block(family: str, word: str):
    img = block_frame(family)
    shadow = FAMILIES[family][3]
    if pk.text_width(word, 2) <= 24:
        pk.text_centered(img, 15, 11, word, "white", size=2, shadow=shadow)
    else:
        pk.text_centered(img, 15, 14, word, "white", size=1, shadow=shadow)
    return img


def floor():
    img = pk.new(N, N, "night")
    pk.rect(img, 1, 1, N - 2, N - 2, "slate")
    pk.rect(img, 2, 2, N - 3, N - 3, "night")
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
    img = pk.new(36, 9)
    pk.rect(img, 0, 0, 35, 8, "ink")
    pk.rect(img, 1, 1, 34, 7, "deep")
    pk.rect(img, 1, 1, 34, 1, "blue")
    pk.text_centered(img, 18, 2, "DEV", "white", shadow="ink")
    return img


OPERATORS = {
    "zero_block.png": "0", "one_block.png": "1", "two_block.png": "2",
    "three_block.png": "3", "four_block.png": "4", "five_block.png": "5",
    "six_block.png": "6", "seven_block.png": "7", "eight_block.png": "8",
    "nine_block.png": "9", "plus_block.png": "+", "minus_block.png": "-",
    "equal_block.png": "=", "not_block.png": "NOT",
}
COMMANDS = {
    "if_block.png": "IF", "speed_block.png": "VEL", "jump_block.png": "JUMP",
    "coin_block.png": "COIN", "open_block.png": "OPEN", "close_block.png": "CLOSE",
    "death_block.png": "DEATH",
}
THINGS = {
    "air_block.png": "AIR", "tumbo_block.png": "TUMBO", "grass_block.png": "GRASS",
    "honey_block.png": "HONEY", "ice_block.png": "ICE", "key_block.png": "KEY",
    "spike_block.png": "SPIKE", "touch_block.png": "TOUCH", "x_block.png": "X",
    "y_block.png": "Y",
}


def block_files():
    files = {}
    for group, family in ((OPERATORS, "operator"), (COMMANDS, "command"), (THINGS, "thing")):
        for name, word in group.items():
            files[name] = (lambda f=family, w=word: word_block(f, w))
    files["dev_block.png"] = floor
    files["arrow_right.png"] = arrow_right
    files["locked_overlay.png"] = locked_overlay
    files["selected_overlay.png"] = selected_overlay
    files["mode_dev.png"] = mode_dev
    return files
