"""Small pixel-art toolkit shared by the picture generators.

Everything here draws without smoothing, so each picture keeps to the one
palette in art/palette.txt.
"""

from __future__ import annotations

import math
import random
from pathlib import Path

from PIL import Image, ImageDraw

ART_DIR = Path(__file__).resolve().parent / "art"
CLEAR = (0, 0, 0, 0)


def _load_palette():
    by_key, by_name = {}, {}
    for line in (ART_DIR / "palette.txt").read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        key, name, r, g, b = line.split()
        rgba = (int(r), int(g), int(b), 255)
        by_key[key] = rgba
        by_name[name] = rgba
    return by_key, by_name


PAL_KEYS, PAL = _load_palette()
assert len(PAL) <= 32, "the palette holds at most 32 colours"


def col(name: str):
    """Palette colour by name; a 4-tuple passes straight through."""
    if isinstance(name, tuple):
        return name
    return PAL[name]


def new(w: int, h: int, fill=None) -> Image.Image:
    return Image.new("RGBA", (w, h), col(fill) if fill else CLEAR)


def rng(name: str) -> random.Random:
    """A generator seeded from a fixed text, so each picture draws the same
    'random' detail on every run and pictures do not disturb each other."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2**31
    return random.Random(seed)


# -- pixel maps ---------------------------------------------------------------


def parse_maps(text: str) -> dict[str, Image.Image]:
    """Text of '== name' sections, each a block of palette keys; '.' is clear."""
    maps, name, rows = {}, None, []

    def flush():
        if name is not None:
            maps[name] = map_image(rows)

    for raw in text.splitlines():
        line = raw.rstrip()
        if line.startswith("#"):
            continue
        if line.startswith("=="):
            flush()
            name, rows = line[2:].strip(), []
        elif line and name is not None:
            rows.append(line)
    flush()
    return maps


def map_image(rows: list[str]) -> Image.Image:
    w = max(len(r) for r in rows)
    img = new(w, len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in ". ":
                continue
            if ch not in PAL_KEYS:
                raise ValueError(f"unknown palette key {ch!r} in row {y}: {row}")
            img.putpixel((x, y), PAL_KEYS[ch])
    return img


def load_maps(file_name: str) -> dict[str, Image.Image]:
    return parse_maps((ART_DIR / file_name).read_text())


# -- drawing --------------------------------------------------------------------


def draw(img: Image.Image) -> ImageDraw.ImageDraw:
    return ImageDraw.Draw(img)


def rect(img, x0, y0, x1, y1, colour):
    """Filled rectangle, corners inclusive."""
    if x1 < x0 or y1 < y0:
        return
    draw(img).rectangle((x0, y0, x1, y1), fill=col(colour))


def frame(img, x0, y0, x1, y1, colour):
    draw(img).rectangle((x0, y0, x1, y1), outline=col(colour))


def put(img, x, y, colour):
    if 0 <= x < img.width and 0 <= y < img.height:
        img.putpixel((x, y), col(colour))


def line(img, x0, y0, x1, y1, colour):
    draw(img).line((x0, y0, x1, y1), fill=col(colour))


def disc(img, cx, cy, r, colour):
    """Filled circle around a pixel centre, radius in pixels."""
    c = col(colour)
    for y in range(math.floor(cy - r), math.ceil(cy + r) + 1):
        for x in range(math.floor(cx - r), math.ceil(cx + r) + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.25:
                put(img, x, y, c)


def ellipse(img, x0, y0, x1, y1, colour):
    draw(img).ellipse((x0, y0, x1, y1), fill=col(colour))


def polygon(img, points, colour):
    draw(img).polygon(points, fill=col(colour))


def paste(dst, src, x=0, y=0):
    """Source-over paste, like the game's blit."""
    layer = new(dst.width, dst.height)
    layer.paste(src, (x, y))
    dst.alpha_composite(layer)


def outline(img, colour="ink", diagonal=False):
    """A one-pixel rim around every opaque region, outside it."""
    out = img.copy()
    c = col(colour)
    w, h = img.size
    src = img.load()
    dst = out.load()
    steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    for y in range(h):
        for x in range(w):
            if src[x, y][3]:
                continue
            for dx, dy in steps:
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and src[nx, ny][3]:
                    dst[x, y] = c
                    break
    return out


def shade(img, colour, dark, shift=2):
    """Darkens the lower-right rim of every area of one colour: a pixel is in
    shade when the pixel `shift` steps down-right is not of that colour."""
    c, d = col(colour), col(dark)
    px = img.load()
    w, h = img.size
    hits = [(x, y) for y in range(h) for x in range(w) if px[x, y] == c
            and not (x + shift < w and y + shift < h and px[x + shift, y + shift] == c)]
    for x, y in hits:
        px[x, y] = d


def recolour(img, mapping: dict[str, str]):
    """Swap palette colours by name, for variants of one drawing."""
    out = img.copy()
    table = {col(a): col(b) for a, b in mapping.items()}
    px = out.load()
    for y in range(out.height):
        for x in range(out.width):
            if px[x, y] in table:
                px[x, y] = table[px[x, y]]
    return out


def mirror(img):
    return img.transpose(Image.Transpose.FLIP_LEFT_RIGHT)


def scale(img, factor: int):
    return img.resize((img.width * factor, img.height * factor), Image.Resampling.NEAREST)


def off_palette(img) -> set:
    """Opaque colours that are not in the palette, for the self-check."""
    allowed = set(PAL.values())
    bad = set()
    for r, g, b, a in img.getdata():
        if a == 0:
            continue
        if a != 255 or (r, g, b, 255) not in allowed:
            bad.add((r, g, b, a))
    return bad


# -- pixel font -----------------------------------------------------------------


def _load_font(file_name="font3x5.txt"):
    glyphs = {}
    blocks = (ART_DIR / file_name).read_text().split("\n\n")
    for block in blocks:
        lines = [l for l in block.splitlines() if l and not l.startswith("# ")]
        if not lines:
            continue
        name, rows = lines[0], lines[1:]
        ch = " " if name == "space" else name
        glyphs[ch] = [[c == "#" for c in row] for row in rows]
    return glyphs


GLYPHS = _load_font()
BIG_GLYPHS = _load_font("font_big.txt")


def big_text(img, cx, y, s: str, colour, shadow=None):
    """Bold block glyphs centred on column cx."""
    w = sum(len(BIG_GLYPHS[ch][0]) for ch in s) + len(s) - 1
    x0 = cx - (w - 1) // 2
    for dx, c in ((1, shadow), (0, colour)):
        if c is None:
            continue
        x = x0 + dx
        for ch in s:
            rows = BIG_GLYPHS[ch]
            for gy, row in enumerate(rows):
                for gx, on in enumerate(row):
                    if on:
                        put(img, x + gx, y + gy + dx, c)
            x += len(rows[0]) + 1


def text_width(text: str, size: int = 1, spacing: int = 1) -> int:
    widths = [len(GLYPHS[ch][0]) * size for ch in text.upper()]
    return sum(widths) + spacing * size * (len(widths) - 1) if widths else 0


def text(img, x, y, s: str, colour, size: int = 1, spacing: int = 1, shadow=None):
    """Draws s with its top-left corner at (x, y); each font pixel becomes a
    size x size square. A shadow colour draws a copy one step down-right,
    since light comes from the top left."""
    if shadow:
        text(img, x + size, y + size, s, shadow, size, spacing)
    c = col(colour)
    for ch in s.upper():
        rows = GLYPHS[ch]
        for gy, row in enumerate(rows):
            for gx, on in enumerate(row):
                if on:
                    rect(img, x + gx * size, y + gy * size,
                         x + gx * size + size - 1, y + gy * size + size - 1, c)
        x += (len(rows[0]) + spacing) * size
    return x


def text_centered(img, cx, y, s, colour, size=1, spacing=1, shadow=None):
    """Centres s on the column cx (for even widths, the left of the two
    middle columns)."""
    w = text_width(s, size, spacing)
    return text(img, cx - (w - 1) // 2, y, s, colour, size, spacing, shadow)
