"""Full-window pictures and menu pieces (Textures/Misc).

The full-window pictures reuse the game's own tiles, sprites and blocks, so
the help slides show exactly what the player will meet. Text uses the bundled
face without smoothing, which keeps every picture inside the palette.
"""

from __future__ import annotations

import math
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

import characters
import pixelkit as pk
import preview

W, H = 1600, 900
FONT_FILE = Path(__file__).resolve().parents[2] / "Textures" / "Fonts" / "ArchivoBlack-Regular.ttf"
STUDIO = "LANTERNBUG"


def font(size: int):
    return ImageFont.truetype(str(FONT_FILE), size)


def ttf_text(img, xy, s, size, colour, anchor="la"):
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    d.text(xy, s, font=font(size), fill=pk.col(colour), anchor=anchor)
    return d.textlength(s, font=font(size))


def ttf_center(img, cx, cy, s, size, colour):
    """Text centred on its ink, not on the font's line box."""
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    x0, y0, x1, y1 = d.textbbox((0, 0), s, font=font(size))
    d.text((cx - (x0 + x1) // 2, cy - (y0 + y1) // 2), s, font=font(size), fill=pk.col(colour))


def ttf_width(s, size):
    return ImageDraw.Draw(pk.new(1, 1)).textlength(s, font=font(size))


# -- buttons and small pieces ---------------------------------------------------


def button(word: str, face: str, light: str, dark: str):
    img = pk.new(64, 32)
    pk.rect(img, 1, 0, 62, 31, "ink")
    pk.rect(img, 0, 1, 63, 30, "ink")
    pk.rect(img, 1, 1, 62, 30, dark)
    pk.rect(img, 1, 1, 61, 28, light)
    pk.rect(img, 2, 2, 61, 28, face)
    pk.rect(img, 2, 2, 3, 3, light)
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
    pk.put(img, 2, 2, "pink")
    for i in range(4, 12):
        pk.put(img, i, i, "white")
        pk.put(img, i + 1, i, "white")
        pk.put(img, 15 - i, i, "white")
        pk.put(img, 15 - i - 1, i, "white")
    return pk.scale(img, 2)


def studio_logo():
    """Our studio's badge: a lantern bug glowing in the night."""
    img = pk.new(50, 50)
    pk.disc(img, 24.5, 21.5, 19, "ink")
    pk.disc(img, 24.5, 21.5, 18, "night")
    for x, y in ((13, 10), (36, 8), (10, 24), (39, 28), (31, 5), (17, 35)):
        pk.put(img, x, y, "silver")
    # the glow around the tail
    pk.disc(img, 24.5, 27.5, 11, "deep")
    pk.disc(img, 24.5, 27.5, 8, "blue")
    # wings, spread and tilted
    bug = pk.new(50, 50)
    pk.polygon(bug, [(23, 14), (12, 6), (8, 10), (10, 17), (21, 20)], "silver")
    pk.polygon(bug, [(26, 14), (37, 6), (41, 10), (39, 17), (28, 20)], "silver")
    pk.polygon(bug, [(21, 14), (12, 8), (10, 11)], "white")
    pk.polygon(bug, [(28, 14), (37, 8), (39, 11)], "white")
    # body, head and the glowing tail
    pk.ellipse(bug, 21, 14, 28, 24, "purple")
    pk.ellipse(bug, 21, 22, 28, 33, "gold")
    pk.ellipse(bug, 22, 23, 26, 30, "cream")
    pk.put(bug, 23, 25, "white")
    pk.ellipse(bug, 21, 9, 28, 15, "slate")
    pk.put(bug, 22, 12, "white")
    pk.put(bug, 26, 12, "white")
    pk.line(bug, 22, 9, 19, 4, "slate")
    pk.line(bug, 27, 9, 30, 4, "slate")
    pk.paste(img, pk.outline(bug, "ink"))
    pk.rect(img, 2, 40, 47, 48, "ink")
    pk.text_centered(img, 24, 42, STUDIO, "cream")
    return pk.scale(img, 4)


# -- shared pieces of the full-window pictures --------------------------------------


def keycap(img, x, y, label, w=None):
    """A key drawn in 4-pixel steps; label is text or an arrow name. Returns
    the x just right of the key."""
    h = 64
    if w is None:
        w = 64 if len(label) <= 1 or label.startswith("arrow") else int(ttf_width(label, 26)) + 40
        w = (w + 3) // 4 * 4
    pk.rect(img, x + 4, y, x + w - 5, y + h - 1, "ink")
    pk.rect(img, x, y + 4, x + w - 1, y + h - 5, "ink")
    pk.rect(img, x + 4, y + 4, x + w - 5, y + h - 5, "steel")
    pk.rect(img, x + 4, y + 4, x + w - 9, y + h - 13, "silver")
    pk.rect(img, x + 8, y + 8, x + w - 9, y + h - 13, "white")
    pk.rect(img, x + 8, y + 8, x + w - 13, y + h - 17, "white")
    cx, cy = x + w // 2 - 2, y + 26
    if label.startswith("arrow"):
        d = label[5:]
        pts = {"left": [(cx - 14, cy), (cx + 2, cy - 14), (cx + 2, cy - 6), (cx + 14, cy - 6),
                        (cx + 14, cy + 6), (cx + 2, cy + 6), (cx + 2, cy + 14)]}
        pts["right"] = [(2 * cx - px, py) for px, py in pts["left"]]
        pts["up"] = [(cx + (py - cy), cy + (px - cx)) for px, py in pts["left"]]
        pts["down"] = [(cx + (py - cy), cy - (px - cx)) for px, py in pts["left"]]
        pk.polygon(img, pts[d], "ink")
    else:
        ttf_center(img, cx, cy, label, 26, "ink")
    return x + w + 12


def keys(img, x, y, labels):
    for lab in labels:
        if lab == "/":
            ttf_text(img, (x + 2, y + 30), "or", 24, "silver", anchor="lm")
            x += 40
        else:
            x = keycap(img, x, y, lab)
    return x


def panel(img, x0, y0, x1, y1, face="night"):
    pk.rect(img, x0 + 4, y0, x1 - 4, y1, "ink")
    pk.rect(img, x0, y0 + 4, x1, y1 - 4, "ink")
    pk.rect(img, x0 + 4, y0 + 4, x1 - 4, y1 - 4, "slate")
    pk.rect(img, x0 + 8, y0 + 8, x1 - 4, y1 - 4, face)


def paste4(dst, src, x, y, factor=4):
    pk.paste(dst, pk.scale(src, factor), x, y)


def slide_base(title: str, number: int):
    img = pk.new(W, H, "night")
    # header bar: the counter stands at its left, the exit button at its right
    pk.rect(img, 0, 0, W - 1, 99, "ink")
    pk.rect(img, 0, 100, W - 1, 103, "deep")
    ttf_text(img, (W // 2, 52), title, 52, "cream", anchor="mm")
    # page hint at the bottom
    pk.rect(img, 0, H - 64, W - 1, H - 1, "ink")
    msg = "LEFT / RIGHT arrow keys: page through the help" if number < 4 else \
        "LEFT arrow key: back  -  the X button returns to the menu"
    ttf_text(img, (W // 2, H - 32), msg, 24, "silver", anchor="mm")
    for i in range(4):
        c = "cream" if i + 1 == number else "slate"
        pk.rect(img, W - 140 + i * 28, H - 40, W - 124 + i * 28, H - 24, c)
    return img


def bullet(img, x, y, text, size=30, colour="white"):
    pk.rect(img, x, y + 14, x + 11, y + 25, "gold")
    ttf_text(img, (x + 28, y + 20), text, size, colour, anchor="lm")


# -- the four help slides -------------------------------------------------------------


def key_row(img, x, y, label, labels, size=32):
    """A gold label with its keys under it."""
    ttf_text(img, (x, y), label, size, "gold")
    return keys(img, x, y + size + 14, labels)


def legend(img, x, y, picture, caption):
    """One tile of the game at 3 x, framed like a sample of the sky, captioned below."""
    pk.rect(img, x - 8, y - 8, x + 96 + 7, y + 96 + 7, "slate")
    pk.rect(img, x - 4, y - 4, x + 96 + 3, y + 96 + 3, "sky")
    paste4(img, picture, x, y, 3)
    ttf_center(img, x + 48, y + 132, caption, 26, "silver")


def help_move(lib):
    img = slide_base("RUN AND JUMP", 1)
    tiles = {k.split("/")[-1]: v for k, v in lib.items() if "Adventure/blocks" in k}
    chars = {k.split("/")[-1]: v for k, v in lib.items() if "Adventure/characters" in k}
    level = [
        "........",
        "........",
        "........",
        "...C....",
        "........",
        ".......D",
        "GGGSSGGG",
        "GGGGGGGG",
    ]
    scene = preview.bake(tiles, level, seed="help-1").crop((0, 96, 256, 224))
    # one jump across the spikes, as a row of frames
    for name, x, y in (("tumbo_right.png", 6, 64), ("tumbo_right_long.png", 52, 30),
                       ("tumbo_right_fall.png", 128, 28), ("tumbo_short.png", 184, 64)):
        pk.paste(scene, chars[name], x, y)
    panel(img, 60, 150, 60 + 16 + 256 * 3, 150 + 16 + 128 * 3)
    paste4(img, scene, 68, 158, 3)
    # the keys, each row a label with its keys beside it
    for i, (label, labels) in enumerate((
            ("Walk", ["A", "D", "/", "arrowleft", "arrowright"]),
            ("Jump", ["W", "/", "arrowup", "/", "SPACE"]),
            ("Developer mode", ["TAB"]),
            ("Restart the level", ["R"]))):
        y = 150 + i * 84
        ttf_text(img, (900, y + 30), label, 30, "gold", anchor="lm")
        keys(img, 1196, y, labels)
    for picture, x, caption in ((tiles["spikes.png"], 940, "avoid"),
                                (tiles["Coin.png"], 1140, "collect"),
                                (tiles["door.png"], 1340, "goal")):
        legend(img, x, 512, picture, caption)
    bullet(img, 80, 596, "Reach the door to finish the level.", 28)
    bullet(img, 80, 652, "The last level's door leads to the finish screen.", 28)
    bullet(img, 80, 708, 'Coins count: "coins 3/12" at the top.', 28)
    bullet(img, 80, 764, "Spikes and falls crash: the level starts again.", 28)
    ttf_text(img, (900, 712), "A gamepad works too:", 26, "gold", anchor="lm")
    ttf_text(img, (900, 752), "stick or D-pad runs, A jumps,", 26, "silver", anchor="lm")
    ttf_text(img, (900, 792), "Back switches the mode.", 26, "silver", anchor="lm")
    return img


def _board(lib, rows, locked=(), extra=()):
    b = {k.split("/")[-1]: v for k, v in lib.items() if "Dev/" in k}
    names = {"2": "two_block.png", "-": "minus_block.png", "I": "if_block.png",
             "=": "equal_block.png", "1": "one_block.png", "J": "jump_block.png",
             "0": "zero_block.png", "V": "speed_block.png", ".": "dev_block.png",
             ">": "arrow_right.png"}
    out = pk.new(32 * len(rows[0]), 32 * len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != "N":
                pk.paste(out, b[names[ch]], x * 32, y * 32)
            if (x, y) in locked:
                pk.paste(out, b["locked_overlay.png"], x * 32, y * 32)
    for name, x, y in extra:
        pk.paste(out, b[name], x * 32, y * 32)
    return out


def arrow_mark(img, x0, y0, x1, y1, colour="gold"):
    """A thick hint arrow from (x0, y0) to (x1, y1), horizontal or vertical."""
    layer = pk.new(img.width, img.height)
    if y0 == y1:
        d = 1 if x1 > x0 else -1
        pk.rect(layer, min(x0, x1 - 24 * d), y0 - 8, max(x0, x1 - 24 * d), y0 + 7, colour)
        pk.polygon(layer, [(x1, y0), (x1 - 32 * d, y0 - 24), (x1 - 32 * d, y0 + 24)], colour)
    else:
        d = 1 if y1 > y0 else -1
        pk.rect(layer, x0 - 8, min(y0, y1 - 24 * d), x0 + 7, max(y0, y1 - 24 * d), colour)
        pk.polygon(layer, [(x0, y1), (x0 - 24, y1 - 32 * d), (x0 + 24, y1 - 32 * d)], colour)
    for _ in range(4):  # a 4-pixel dark rim, one pixel at a time
        layer = pk.outline(layer, "ink", diagonal=True)
    pk.paste(img, layer)


def help_dev(lib):
    img = slide_base("DEVELOPER MODE", 2)
    cell = 96  # blocks at 3 x the file size
    # three small boards: push, pull, carry; arrows point where things go
    demos = [
        ("Push: walk into a block", ["....", ".J.."], [("nurd_right.png", 0, 1)],
         [((2.05, 1.5), (2.95, 1.5))]),
        ("Pull: select it, walk away", ["....", "..J."],
         [("nurd_left.png", 1, 1), ("selected_overlay.png", 2, 1)], [((0.95, 1.5), (0.1, 1.5))]),
        ("Carry: select it, walk sideways", ["....", ".J.."],
         [("nurd_down.png", 0, 1), ("selected_overlay.png", 1, 1)],
         [((0.5, 0.95), (0.5, 0.1)), ((1.5, 0.95), (1.5, 0.1))]),
    ]
    x = 60
    top = 136
    for title, rows, extra, arrows in demos:
        board = _board(lib, rows, extra=extra)
        panel(img, x, top, x + 16 + 4 * cell, top + 16 + 2 * cell)
        ox, oy = x + 8, top + 8
        paste4(img, board, ox, oy, 3)
        for a, b in arrows:
            arrow_mark(img, int(ox + a[0] * cell), int(oy + a[1] * cell),
                       int(ox + b[0] * cell), int(oy + b[1] * cell))
        ttf_center(img, x + 8 + 2 * cell, top + 16 + 2 * cell + 34, title, 26, "white")
        x += 500
    key_row(img, 80, 420, "Walk, push and pull", ["W", "A", "S", "D"])
    key_row(img, 620, 420, "Select a block next to you",
            ["arrowleft", "arrowup", "arrowdown", "arrowright", "/", "SPACE"])
    key_row(img, 80, 560, "Undo, step by step", ["Z", "/", "BACKSPACE"])
    key_row(img, 620, 560, "Back to the board of your last TAB", ["R"])
    b = {k.split("/")[-1]: v for k, v in lib.items() if "Dev/" in k}
    eq = b["equal_block.png"].copy()
    pk.paste(eq, b["locked_overlay.png"])
    paste4(img, eq, 1330, 420, 3)
    ttf_center(img, 1330 + 48, 540, "locked: never moves", 24, "silver")
    bullet(img, 80, 706, "One block moves at a time. SPACE or the same arrow again lets go.")
    bullet(img, 80, 762, "TAB goes back to the game and puts your rules to work.")
    return img


def help_rules(lib):
    img = slide_base("RULES CHANGE THE GAME", 3)
    cell = 96
    # the = blocks stand locked, as on the board
    rule = _board(lib, ["I1=1.", ">J=2N"], locked=((2, 0), (2, 1)))
    top = 190
    panel(img, 60, top, 60 + 16 + 5 * cell, top + 16 + 2 * cell)
    paste4(img, rule, 68, top + 8, 3)
    # brackets over the condition and under the actions
    x0, x1 = 68 + cell + 6, 68 + 4 * cell - 6
    pk.rect(img, x0, top - 16, x1, top - 12, "gold")
    ttf_center(img, (x0 + x1) // 2, top - 36, "condition", 24, "gold")
    yb = top + 16 + 2 * cell + 12
    pk.rect(img, x0, yb, x1, yb + 4, "cream")
    ttf_center(img, (x0 + x1) // 2, yb + 28, "actions", 24, "cream")
    tx = 620
    ttf_text(img, (tx, 150), "IF rule", 36, "gold")
    ttf_text(img, (tx, 205), "The row right of IF is its condition: a test, like 1 = 1.", 28,
             "white")
    ttf_text(img, (tx, 245), "Its actions: the row below, from one column right of IF.", 28,
             "white")
    ttf_text(img, (tx, 285), "When the condition is true, the actions run:", 28, "white")
    ttf_text(img, (tx, 325), "JUMP = 2 jumps twice as high (and falls twice as fast).", 28, "cream")
    ttf_text(img, (tx, 375), "A rule right of IF is no test: IF JUMP = 2 sets the jump", 28,
             "silver")
    ttf_text(img, (tx, 415), "by itself, while the console says Executed: False.", 28, "silver")
    free = _board(lib, ["V=2"], locked=((1, 0),))
    panel(img, 60, 480, 60 + 16 + 3 * cell, 480 + 16 + cell)
    paste4(img, free, 68, 488, 3)
    ttf_text(img, (tx, 480), "Free rule", 36, "gold")
    ttf_text(img, (tx, 540), "A row that starts with VEL or JUMP sets it directly:", 28, "white")
    ttf_text(img, (tx, 585), "VEL = 2 makes Tumbo walk twice as fast.", 28, "cream")
    bullet(img, 80, 656, "Blocks in a row must touch: an empty cell or a hole ends the row.")
    bullet(img, 80, 711, "Digits side by side make one number: 1 1 is 11. MINUS subtracts.")
    bullet(img, 80, 766, "The = blocks are locked in place: build your rules around them.")
    return img


def console_panel(img, x0, y0, x1, y1, log, tab_sets, active):
    """Developer mode's console as the game draws it: the last test's trace,
    newest at the bottom, then under a rule what TAB sets and what is active."""
    pk.rect(img, x0, y0, x1, y1, "slate")
    pk.rect(img, x0 + 4, y0 + 4, x1 - 4, y1 - 4, "ink")
    x = x0 + 28
    ttf_text(img, (x, y0 + 28), "console", 22, "steel")
    for i, (line, colour) in enumerate(log):
        ttf_text(img, (x, y0 + 74 + i * 44), line, 26, colour)
    foot = y1 - 106
    pk.rect(img, x, foot, x1 - 28, foot + 3, "slate")
    ttf_text(img, (x, foot + 20), "TAB sets: " + tab_sets, 26, "white")
    ttf_text(img, (x, foot + 62), "Active: " + active, 26, "sky")


def help_test(lib):
    img = slide_base("TEST AND PLAY", 4)
    rows = [
        (["E"], "Test the board: see the console"),
        (["TAB"], "Back to the game, rules on"),
        (["SPACE"], "Skip the crash screen"),
        (["ESC"], "Quit"),
        (["F11"], "Full screen on and off"),
    ]
    y = 140
    for labels, text in rows:
        keys(img, 80, y, labels)
        ttf_text(img, (260, y + 32), text, 30, "white", anchor="lm")
        y += 88
    # what E shows beside the board: the trace of the test, and the two rule sets
    console_panel(img, 840, 140, 1540, 476,
                  [("Executed: True : ['Jump', 'Equal', 'Num_2']", "silver"), ("---", "silver"),
                   ("{'jump': 2}", "grasslight")],
                  "{'jump': 2}", "{}")
    # the crash screen, small
    small = bluescreen().resize((320, 180), Image.Resampling.NEAREST)
    panel(img, 840, 504, 840 + 16 + 320, 504 + 16 + 180, "ink")
    pk.paste(img, small, 848, 512)
    ttf_text(img, (1200, 506), "After a crash", 26, "gold")
    for i, line in enumerate(["the level and the board", "start again; rules stay.",
                              "In developer mode, Z brings", "back your board, R the", "board of your last TAB."]):
        ttf_text(img, (1200, 546 + i * 36), line, 24, "white")
    bullet(img, 80, 592, "TAB sets: what the board gives the game", 28)
    ttf_text(img, (108, 656), "at your next TAB.", 28, "white", anchor="lm")
    bullet(img, 80, 686, "Active: the rules the game runs on now.", 28)
    bullet(img, 80, 756, "Try JUMP = 2: Tumbo clears walls twice as high.", 28)
    return img


# -- menu background and crash screen ----------------------------------------------


def main_screen(lib):
    tiles = {k.split("/")[-1]: v for k, v in lib.items() if "Adventure/blocks" in k}
    chars = {k.split("/")[-1]: v for k, v in lib.items() if "Adventure/characters" in k}
    img = pk.new(400, 225, "sky")
    # far hills in two layers
    for x in range(400):
        h1 = 140 + int(12 * math.sin(x / 37.0) + 6 * math.sin(x / 13.0 + 1))
        h2 = 165 + int(9 * math.sin(x / 23.0 + 2) + 4 * math.sin(x / 7.0))
        pk.rect(img, x, h1, x, 224, "mist")
        pk.rect(img, x, h2, x, 224, "grasslight")
        if x % 2 == 0:
            pk.put(img, x, h2, "grass")
    level = ["." * 14, "." * 14, "." * 14, "." * 14, "." * 14, "G" * 14, "G" * 14]
    scene = preview.bake(tiles, level, seed="menu", clouds=False, brontle_at=(6, 4))
    px = scene.load()
    for y in range(scene.height):  # let the hills show through the sky
        for x in range(scene.width):
            if px[x, y] == pk.col("sky"):
                px[x, y] = pk.CLEAR
    pk.paste(img, scene, -16, 225 - 7 * 32 + 16)
    for name, x, y in (("cloud2.png", 20, 0), ("cloud1.png", 300, 6), ("cloud3.png", 120, -14),
                       ("cloud2.png", 330, 40), ("cloud1.png", 40, 60), ("cloud3.png", 250, 50)):
        pk.paste(img, tiles[name], x, y)
    # kept clear of the Quit button, even at its full hover size
    pk.paste(img, tiles["platform.png"], 354, 100)
    pk.paste(img, tiles["platform.png"], 386, 100)
    pk.paste(img, tiles["Coin.png"], 370, 76)
    pk.paste(img, chars["Tumbo.png"], 36, 145)
    # title: the bundled face drawn small and blown up, so it turns into pixels
    t = pk.new(400, 90)
    d = ImageDraw.Draw(t)
    d.fontmode = "1"
    d.text((200, 46), "TUMBO", font=font(64), fill=pk.col("cream"), anchor="mm")
    box = t.getbbox()
    mid = (box[1] + box[3]) // 2
    tp = t.load()
    for y in range(mid, box[3]):
        for x in range(400):
            if tp[x, y][3]:
                tp[x, y] = pk.col("gold")
    for y in range(box[1], box[1] + 2):
        for x in range(400):
            if tp[x, y][3]:
                tp[x, y] = pk.col("white")
    t = pk.outline(t, "ink", diagonal=True)
    shadow = pk.recolour(t, {"cream": "deep", "gold": "deep", "ink": "deep", "white": "deep"})
    pk.paste(img, shadow, 3, 3)
    pk.paste(img, t, 0, 0)
    return pk.scale(img, 4)


def bluescreen():
    img = pk.new(400, 225, "deep")
    pk.rect(img, 160, 34, 239, 44, "silver")
    pk.text_centered(img, 199, 37, "TUMBO SYSTEM", "deep")
    lines = [
        "A FATAL HAZARD HAS HALTED THE PLAYER.",
        "",
        "*  STOP CODE: 0x0000DEAD  (TUMBO_HIT_HAZARD)",
        "*  THE CURRENT LEVEL WILL BE RELOADED.",
        "*  THE CODE BOARD WILL BE RESET. YOUR RULES STAY.",
        "*  IN DEVELOPER MODE, R RESTORES THE BOARD OF YOUR LAST TAB.",
        "",
        "COLLECTING CRASH DATA ... 100%",
        "",
        "PRESS SPACE TO RESTART NOW, OR WAIT A MOMENT.",
    ]
    y = 62
    for s in lines:
        pk.text(img, 48, y, s, "white")
        y += 10
    # progress bar and a dazed Tumbo
    pk.rect(img, 48, 170, 249, 177, "white")
    pk.rect(img, 49, 171, 248, 176, "deep")
    pk.rect(img, 50, 172, 247, 175, "white")

    dazed = characters.tumbo(characters.Pose(eyes="dazed", mouth="o"))
    pk.paste(img, pk.scale(dazed, 2), 300, 130)
    return pk.scale(img, 4)


# -- finish screen ------------------------------------------------------------------

# The game writes the run's figures into the panel: the title centred at the
# top, deaths and time right of their icons, the way back at the foot. The
# panel and the icons here must stay where those lines fall (src/finish.cpp).
FINISH_PANEL = (80, 58, 319, 171)  # in the picture's quarter-size pixels


def firework(img, cx, cy, r, colour, tip, seed):
    """A burst of sparks: rays of dots that thin out towards the tips."""
    rnd = pk.rng(seed)
    rays = 12
    turn = rnd.random()
    for i in range(rays):
        a = (i + turn) * 2 * math.pi / rays
        for k in range(2, r + 1, 2):
            x, y = cx + math.cos(a) * k, cy + math.sin(a) * k
            pk.put(img, round(x), round(y), tip if k > r - 3 else colour)
    pk.put(img, cx, cy, "white")


def clock_icon():
    img = pk.new(11, 11)
    pk.disc(img, 5, 5, 5, "ink")
    pk.disc(img, 5, 5, 4, "cream")
    pk.line(img, 5, 2, 5, 5, "ink")
    pk.line(img, 5, 5, 7, 6, "ink")
    pk.put(img, 4, 2, "white")
    return img


def skull_icon():
    img = pk.new(11, 12)
    pk.ellipse(img, 0, 0, 10, 8, "white")
    pk.rect(img, 2, 7, 8, 10, "white")
    pk.rect(img, 2, 4, 4, 6, "ink")
    pk.rect(img, 6, 4, 8, 6, "ink")
    pk.put(img, 5, 7, "ink")
    for x in (3, 5, 7):
        pk.put(img, x, 10, "silver")
    pk.rect(img, 8, 1, 9, 3, "silver")
    return pk.outline(img, "ink")


def finish_screen(lib):
    tiles = {k.split("/")[-1]: v for k, v in lib.items() if "Adventure/blocks" in k}
    img = pk.new(400, 225, "night")
    # an evening sky: bands from night down to deep blue, stepped and dithered
    pk.rect(img, 0, 92, 399, 224, "deep")
    for y in range(80, 92):
        for x in range((x0 := y % 2), 400, 2):
            pk.put(img, x, y, "deep")
    rnd = pk.rng("finish-stars")
    for _ in range(90):
        x, y = rnd.randrange(400), rnd.randrange(150)
        pk.put(img, x, y, "silver" if rnd.random() < 0.7 else "white")
    # fireworks around the panel
    for cx, cy, r, c, tip in ((40, 40, 22, "gold", "cream"), (362, 34, 20, "pink", "white"),
                              (345, 84, 9, "aqua", "white"), (372, 118, 16, "gold", "orange"),
                              (200, 14, 10, "aqua", "mist"), (118, 22, 9, "pink", "cream"),
                              (286, 20, 11, "cream", "white")):
        firework(img, cx, cy, r, c, tip, f"finish-{cx}-{cy}")
    # the last stretch of the way: ground, coins, the door reached
    level = ["." * 14, "." * 14, "." * 14, "." * 14, "............D.", "G" * 14, "G" * 14]
    scene = preview.bake(tiles, level, seed="finish", clouds=False)
    px = scene.load()
    for y in range(scene.height):  # the evening sky shows through
        for x in range(scene.width):
            if px[x, y] == pk.col("sky"):
                px[x, y] = pk.CLEAR
    pk.paste(img, scene, -24, 225 - 7 * 32 + 18)
    for x, y in ((6, 112), (40, 100), (330, 150), (350, 130)):
        pk.paste(img, tiles["Coin.png"], x, y)
    # Tumbo watches the fireworks, on tiptoe
    happy = characters.tumbo(characters.Pose(look_y=-1, feet="spread", lift=2, mouth="o"))
    pk.paste(img, pk.scale(happy, 2), 10, 121)
    # the panel the game writes on
    x0, y0, x1, y1 = FINISH_PANEL
    pk.rect(img, x0 + 1, y0, x1 - 1, y1, "ink")
    pk.rect(img, x0, y0 + 1, x1, y1 - 1, "ink")
    pk.rect(img, x0 + 1, y0 + 1, x1 - 1, y1 - 1, "slate")
    pk.rect(img, x0 + 2, y0 + 2, x1 - 1, y1 - 1, "night")
    pk.rect(img, x0 + 16, 86, x1 - 16, 86, "slate")
    pk.rect(img, x0 + 16, 146, x1 - 16, 146, "slate")
    pk.paste(img, skull_icon(), 160, 96)
    pk.paste(img, clock_icon(), 161, 120)
    # a pixel title over the panel, made like the menu's
    t = pk.new(400, 56)
    d = ImageDraw.Draw(t)
    d.fontmode = "1"
    d.text((200, 29), "WELL DONE!", font=font(40), fill=pk.col("gold"), anchor="mm")
    box = t.getbbox()
    tp = t.load()
    for y in range(box[1], box[1] + 2):
        for x in range(400):
            if tp[x, y][3]:
                tp[x, y] = pk.col("cream")
    t = pk.outline(t, "ink", diagonal=True)
    pk.paste(img, pk.recolour(t, {"gold": "deep", "cream": "deep", "ink": "deep"}), 2, 2)
    pk.paste(img, t, 0, 0)
    return pk.scale(img, 4)


def misc_files(lib):
    return {
        "main_screen.png": lambda: main_screen(lib),
        "help_button.png": lambda: button("HELP", "blue", "sky", "deep"),
        "start_button.png": lambda: button("START", "grass", "grasslight", "grassdark"),
        "quit_button.png": lambda: button("QUIT", "red", "pink", "reddark"),
        "studio_logo.png": studio_logo,
        "X.png": exit_x,
        "help_screen.png": lambda: help_move(lib),
        "help_screen2.png": lambda: help_dev(lib),
        "help_screen3.png": lambda: help_rules(lib),
        "help_screen4.png": lambda: help_test(lib),
        "bluescreen_unknown.png": bluescreen,
        "finish_screen.png": lambda: finish_screen(lib),
    }
