"""Review scenes for the contact sheet: a small level baked with the game's
terrain rules, and the starting developer board, so seams and contrast can be
judged in place rather than tile by tile."""

from __future__ import annotations

from PIL import Image

import pixelkit as pk

SAMPLE_LEVEL = [
    # rows top to bottom; G ground, P platform, S spike, C coin, D door
    "..............",
    ".......C......",
    "..GGG..PP...GG",
    "..GGG.......GG",
    "...G....GG..GD",
    "GG.GGGGGGG.GGG",
    "GGGGGGGGGGSGGG",
]


def bake(tiles: dict[str, Image.Image], level=SAMPLE_LEVEL, seed="preview", clouds=True,
         brontle_at=None):
    """Same steps, order and rotations as the game's terrain baking.
    clouds=False leaves the sky clear; brontle_at shows the rare one."""
    h, w = len(level), len(level[0])
    r = pk.rng(seed)

    def kind(x, y):
        if 0 <= x < w and 0 <= y < h:
            return level[y][x]
        return "N"

    def ground(x, y):
        return kind(x, y) == "G"

    def rot(img, deg):
        return img.rotate(deg) if deg else img

    out = pk.new(w * 32, h * 32)
    for y in range(h):
        for x in range(w):
            cell = tiles["air.png"].copy()
            k = kind(x, y)

            def add(name, deg=0):
                pk.paste(cell, rot(tiles[name], deg))

            if k == "G":
                add("dirt_block.png")
                if y > 0 and not ground(x, y - 1):
                    add("grass.png")
                if x > 0 and not ground(x - 1, y):
                    add("grass.png", 90)
                if x > 0 and not ground(x - 1, y) and y > 0 and not ground(x, y - 1):
                    add("grass_outer_corner.png", 90)
                if y > 0 and not ground(x, y + 1):
                    add("grass.png", 180)
                if x > 0 and not ground(x + 1, y):
                    add("grass.png", 270)
                if x > 0 and not ground(x + 1, y) and not ground(x, y + 1):
                    add("grass_outer_corner.png", 270)
                if not ground(x + 1, y - 1) and ground(x, y - 1) and ground(x + 1, y):
                    add("grass_inner_corner.png")
                if not ground(x - 1, y - 1) and ground(x, y - 1) and ground(x - 1, y):
                    add("grass_inner_corner.png", 90)
                if not ground(x - 1, y + 1) and ground(x, y + 1) and ground(x - 1, y):
                    add("grass_inner_corner.png", 180)
                if not ground(x + 1, y + 1) and ground(x, y + 1) and ground(x + 1, y):
                    add("grass_inner_corner.png", 270)
            objects = {"P": "platform.png", "S": "spikes.png", "C": "Coin.png", "D": "door.png"}
            if k in objects:
                add(objects[k])
            if k == ".":
                draws = [r.randint(0, 25), r.randint(0, 25), r.randint(0, 25),
                         r.randint(0, 4), r.randint(0, 6), r.randint(0, 3000)]
                on_ground = ground(x, y + 1) and y > 0
                for n, name in zip(draws[:3], ("cloud1.png", "cloud2.png", "cloud3.png")):
                    if n == 0 and clouds:
                        add(name)
                if draws[3] == 0 and on_ground:
                    add("gbush.png")
                if on_ground:
                    add("short_grass.png")
                if draws[4] == 0 and on_ground:
                    add("rock.png")
                if (draws[5] == 0 or (x, y) == brontle_at) and on_ground:
                    add("brontle.png")
            out.paste(cell, (x * 32, y * 32))
    return out


def level_scene(pictures: dict[str, Image.Image]):
    tiles = {k.split("/")[-1]: v for k, v in pictures.items() if "Adventure/blocks" in k}
    scene = bake(tiles, brontle_at=(6, 4))
    chars = {k.split("/")[-1]: v for k, v in pictures.items() if "Adventure/characters" in k}
    for i, name in enumerate(["Tumbo.png", "tumbo_right.png", "tumbo_right_long.png",
                              "tumbo_right_fall.png", "tumbo_short.png"]):
        pk.paste(scene, chars[name], 4 * 32 + i * 32 - 32 * (i > 0), 0)
    pk.paste(scene, chars["tumbo_idle1.png"], 0, 4 * 32)
    pk.paste(scene, chars["tumbo_left.png"], 7 * 32, 4 * 32)
    pk.paste(scene, pictures["Textures/Adventure/blocks/mode_game.png"], 3, 3)
    return scene


START_BOARD = [
    "2N.....2-",
    ".I.=.1..1",
    ".a.=.N...",
    "..J.0....",
    "......V..",
    ".........",
]
LOCKED = {(3, 1), (3, 2)}


def dev_scene(pictures: dict[str, Image.Image]):
    b = {k.split("/")[-1]: v for k, v in pictures.items() if "Dev/" in k}
    names = {"2": "two_block.png", "-": "minus_block.png", "I": "if_block.png",
             "=": "equal_block.png", "1": "one_block.png", "J": "jump_block.png",
             "0": "zero_block.png", "V": "speed_block.png", ".": "dev_block.png",
             "a": "dev_block.png"}
    scene = pk.new(9 * 32 + 40, 6 * 32 + 20, "night")
    pk.paste(scene, b["mode_dev.png"], 3, 3)
    ox, oy = 20, 16
    for y, row in enumerate(START_BOARD):
        for x, ch in enumerate(row):
            if ch == "N":
                pass
            elif ch == "." and y > 0 and START_BOARD[y - 1][x] == "I" or ch == "a":
                pk.paste(scene, b["arrow_right.png"], ox + x * 32, oy + y * 32)
            else:
                pk.paste(scene, b[names[ch]], ox + x * 32, oy + y * 32)
            if (x, y) in LOCKED:
                pk.paste(scene, b["locked_overlay.png"], ox + x * 32, oy + y * 32)
    pk.paste(scene, b["nurd.png"], ox + 32, oy + 64)
    pk.paste(scene, b["nurd_right.png"], ox + 5 * 32, oy + 4 * 32)
    pk.paste(scene, b["selected_overlay.png"], ox + 6 * 32, oy + 4 * 32)
    return scene
