"""Review scenes for the contact sheet: a small level baked with the game's
terrain rules, and the developer board as the game paints it, so seams and
contrast can be judged in place rather than tile by tile; and every shipped
level with its own board, so the art can be judged where the player meets it.

What lands where comes from the game's own rules through its rules_print tool
(TUMBO_RULES_PRINT names it; tools/assets/generate builds it); this file only
pastes the pictures."""

from __future__ import annotations

import configparser
import os
import re
import subprocess
from pathlib import Path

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


def paint_board(scene, b: dict[str, Image.Image], ox: int, oy: int, *args: str):
    """The board as rules_print paints it with `args`, its top left at (ox, oy)."""
    for x, y, name in rules_print("paints", *args):
        pk.paste(scene, b[name], ox + int(x) * 32, oy + int(y) * 32)


def dev_scene(pictures: dict[str, Image.Image]):
    b = {k.split("/")[-1]: v for k, v in pictures.items() if "Dev/" in k}
    scene = pk.new(9 * 32 + 40, 6 * 32 + 20, "night")
    pk.paste(scene, b["mode_dev.png"], 3, 3)
    paint_board(scene, b, 20, 16, BOARD_KEYS)
    return scene


LEVELS = Path(__file__).resolve().parents[2] / "Levels"


def shipped_levels(levels=LEVELS):
    """(number, name, level file, board file or None) of every shipped level,
    in level order."""
    ini = configparser.ConfigParser(interpolation=None)
    ini.read_string((levels / "levels.ini").read_text())
    found = []
    for grid in levels.glob("Level*.grid"):
        m = re.fullmatch(r"Level([1-9][0-9]*)\.grid", grid.name)
        if m:
            n = int(m.group(1))
            board = levels / f"Level{n}.board"
            name = ini.get(f"level {n}", "name", fallback="(no name)")
            found.append((n, name, grid, board if board.exists() else None))
    return sorted(found)


def levels_sheet(pictures: dict[str, Image.Image], levels=LEVELS):
    """Every shipped level at half size, baked as the game bakes it (its sky
    drawn from a fixed seed per level), beside the board developer mode opens
    on there: the level's own, or the starting puzzle where it has none."""
    tiles = {k.split("/")[-1]: v for k, v in pictures.items() if "Adventure/blocks" in k}
    b = {k.split("/")[-1]: v for k, v in pictures.items() if "Dev/" in k}
    shown = []
    for n, name, grid, board in shipped_levels(levels):
        rows = ["".join(r) for r in rules_print("rows", str(grid))]
        strip = bake(tiles, level=rows, seed=f"level {n}").reduce(2)
        shown.append((n, name, strip, board))
    pad, label_h, margin = 12, 16, 8
    strip_w = max(s.width for _, _, s, _ in shown)
    board_w, board_h = 9 * 32 + 2 * margin, 6 * 32 + 2 * margin
    row_h = label_h + max(board_h, max(s.height for _, _, s, _ in shown))
    board_x = pad + strip_w + 2 * pad
    sheet = pk.new(board_x + board_w + pad, pad + len(shown) * (row_h + pad), "steel")
    y = pad
    for n, name, strip, board in shown:
        pk.text(sheet, pad, y, f"{n}  {name}", "ink", size=2)
        pk.text(sheet, board_x, y, f"Level{n}.board" if board else "starting puzzle", "ink",
                size=2)
        sheet.paste(strip, (pad, y + label_h))
        scene = pk.new(board_w, board_h, "night")
        paint_board(scene, b, margin, margin, *(["--board", str(board)] if board else []))
        sheet.paste(scene, (board_x, y + label_h))
        y += row_h + pad
    return sheet
