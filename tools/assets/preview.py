"""Review scenes for the contact sheet: a small level baked with the game's
terrain rules, and the developer board as the game paints it, so seams and
contrast can be judged in place rather than tile by tile.

What lands where comes from the game's own rules through its rules_print tool
(TUMBO_RULES_PRINT names it; tools/assets/generate builds it); this file only
pastes the pictures."""

from __future__ import annotations

import os
import subprocess

from PIL import Image

import pixelkit as pk

SAMPLE_LEVEL = [
    # rows top to bottom, in the level file's letters; "." is air like any other
    "..............",
    ".......C......",
    "..GGG..PP...GG",
    "..GGG.......GG",
    "...G....GG..GD",
    "GG.GGGGGGG.GGG",
    "GGGGGGGGGGSGGG",
]

# The maxima of the six decoration draws of each air cell, in the game's order:
# three clouds, the bush, the rock, the brontle.
DRAWS = (25, 25, 25, 4, 6, 3000)


def rules_print(*args: str, stdin: str = "") -> list[list[str]]:
    """The game's answer, a list of words per line."""
    tool = os.environ.get("TUMBO_RULES_PRINT")
    if not tool:
        raise SystemExit("set TUMBO_RULES_PRINT to the game's rules_print (tools/assets/generate "
                         "builds it)")
    done = subprocess.run([tool, *args], input=stdin, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"rules_print {' '.join(args)}: {done.stderr.strip()}")
    return [line.split() for line in done.stdout.splitlines()]


def bake(tiles: dict[str, Image.Image], level=SAMPLE_LEVEL, seed="preview", clouds=True,
         brontle_at=None):
    """The level's cells composed by the game's bake recipe, with the
    decoration draws taken from `seed`. clouds=False leaves the sky clear;
    brontle_at shows the rare one."""
    h, w = len(level), len(level[0])
    r = pk.rng(seed)
    draws = []
    for y in range(h):
        for x in range(w):
            if level[y][x] not in "GPSCD":  # air, in the level file's letters
                cell = [r.randint(0, m) for m in DRAWS]
                if not clouds:
                    cell[:3] = [1, 1, 1]
                if (x, y) == brontle_at:
                    cell[5] = 0
                draws += cell
    plan = rules_print("layers", stdin="\n".join(level) + "\n\n" + " ".join(map(str, draws)))
    out = pk.new(w * 32, h * 32)
    for x, y, *layers in plan:
        cell = tiles["air.png"].copy()
        for layer in layers:
            name, _, degrees = layer.partition("@")
            pk.paste(cell, tiles[name].rotate(int(degrees)) if degrees else tiles[name])
        out.paste(cell, (int(x) * 32, int(y) * 32))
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


# Down the left, along row 4, then the Vel selected: the board with the avatar
# facing right and a selection mark.
BOARD_KEYS = "SSDDDD>"


def dev_scene(pictures: dict[str, Image.Image]):
    b = {k.split("/")[-1]: v for k, v in pictures.items() if "Dev/" in k}
    scene = pk.new(9 * 32 + 40, 6 * 32 + 20, "night")
    pk.paste(scene, b["mode_dev.png"], 3, 3)
    ox, oy = 20, 16
    for x, y, name in rules_print("paints", BOARD_KEYS):
        pk.paste(scene, b[name], ox + int(x) * 32, oy + int(y) * 32)
    return scene
