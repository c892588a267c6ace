"""Full-window pictures and menu pieces (Textures/Misc)."""

from __future__ import annotations

from pathlib import Path

from PIL import ImageDraw, ImageFont

import pixelkit as pk

W, H = 1600, 900
FONT_FILE = Path(__file__).resolve().parents[2] / "Textures" / "Fonts" / "ArchivoBlack-Regular.ttf"
STUDIO = "LANTERNBUG"


def font(size: int):
    return ImageFont.truetype(str(FONT_FILE), size)


def ttf_text(img, xy, s, size, colour, anchor="la"):
    """Text in the bundled face, without smoothing, so it stays in the palette."""
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    d.text(xy, s, font=font(size), fill=pk.col(colour), anchor=anchor)


# -- buttons and small pieces ---------------------------------------------------


def button(word: str, face: str, light: str, dark: str):
    img = pk.new(64, 32)
    pk.rect(img, 1, 0, 62, 31, "ink")
    pk.rect(img, 0, 1, 63, 30, "ink")
    pk.rect(img, 1, 1, 62, 30, dark)
    pk.rect(img, 1, 1, 61, 28, light)
    pk.rect(img, 2, 2, 61, 28, face)
    pk.text_centered(img, 31, 10, word, "white", size=2, shadow=dark)
    return img


def exit_x():
    # Drawn on a 16-pixel grid and doubled: the help screen scales the file
    # by 2.5, which keeps 2-pixel cells whole.
    img = pk.new(16, 16)
    pk.rect(img, 1, 0, 14, 15, "ink")
    pk.rect(img, 0, 1, 15, 14, "ink")
    pk.rect(img, 1, 1, 14, 14, "reddark")
    pk.rect(img, 1, 1, 13, 13, "red")
    for i in range(4, 12):
        pk.put(img, i, i, "white")
        pk.put(img, i + 1, i, "white")
        pk.put(img, 15 - i, i, "white")
        pk.put(img, 15 - i - 1, i, "white")
    return pk.scale(img, 2)


def studio_logo():
    img = pk.new(50, 50)
    pk.disc(img, 24.5, 20.5, 17, "ink")
    pk.disc(img, 24.5, 20.5, 16, "night")
    pk.disc(img, 24.5, 20.5, 7, "deep")
    pk.disc(img, 24.5, 22.5, 4, "cream")
    pk.disc(img, 24.5, 22.5, 2, "white")
    pk.rect(img, 22, 12, 27, 17, "ink")
    pk.text_centered(img, 24, 42, STUDIO, "cream", shadow="ink")
    return pk.scale(img, 4)


# -- full-window pictures -----------------------------------------------------------


def main_screen():
    img = pk.new(400, 225, "sky")
    pk.rect(img, 0, 180, 399, 224, "dirt")
    pk.rect(img, 0, 176, 399, 181, "grass")
    pk.rect(img, 0, 176, 399, 176, "grasslight")
    pk.text_centered(img, 199, 30, "TUMBO", "white", size=8, shadow="deep")
    return pk.scale(img, 4)


def slide(title: str, lines: list[str]):
    img = pk.new(W, H, "night")
    pk.rect(img, 0, 0, W - 1, 99, "ink")
    ttf_text(img, (W // 2, 50), title, 56, "cream", anchor="mm")
    y = 180
    for s in lines:
        ttf_text(img, (120, y), s, 36, "white")
        y += 70
    return img


HELP = [
    ("RUN AND JUMP", [
        "A / D or LEFT / RIGHT: walk",
        "W, UP or SPACE: jump",
        "Spikes and falls crash the level. Reach the door to go on.",
        "TAB: switch to developer mode",
    ]),
    ("DEVELOPER MODE", [
        "W A S D: walk, and push the block in front of you",
        "Arrow keys or SPACE: select a neighbouring block",
        "Walk away from a selected block to pull it, sideways to carry it",
        "Locked blocks never move",
    ]),
    ("RULES CHANGE THE GAME", [
        "IF  [condition]  - the actions go on the row below, one step right",
        "IF  1 = 1   then   JUMP = 2   : jump twice as high",
        "A free rule like  VEL = 2  : walk twice as fast",
        "",
    ]),
    ("TEST AND PLAY", [
        "E: test the board (the result goes to the console)",
        "TAB: back to the game - your rules now apply",
        "After a crash the board resets, your rules stay",
        "ESC quits, F11 full screen",
    ]),
]


def help_slide(i: int):
    return slide(*HELP[i])


def bluescreen():
    img = pk.new(400, 225, "deep")
    pk.rect(img, 150, 40, 249, 48, "silver")
    pk.text_centered(img, 199, 42, "TUMBO SYSTEM", "deep")
    lines = [
        "A FATAL HAZARD HAS STOPPED THE PLAYER.",
        "",
        "STOP CODE: TUMBO_FELL_OVER",
        "",
        "THE LEVEL WILL RESTART IN A MOMENT.",
        "PRESS SPACE TO RESTART NOW.",
    ]
    y = 70
    for s in lines:
        pk.text(img, 40, y, s, "white")
        y += 10
    return pk.scale(img, 4)


def misc_files():
    return {
        "main_screen.png": main_screen,
        "help_button.png": lambda: button("HELP", "blue", "sky", "deep"),
        "start_button.png": lambda: button("START", "grass", "grasslight", "grassdark"),
        "quit_button.png": lambda: button("QUIT", "red", "pink", "reddark"),
        "studio_logo.png": studio_logo,
        "X.png": exit_x,
        "help_screen.png": lambda: help_slide(0),
        "help_screen2.png": lambda: help_slide(1),
        "help_screen3.png": lambda: help_slide(2),
        "help_screen4.png": lambda: help_slide(3),
        "bluescreen_unknown.png": bluescreen,
    }
