"""Tiles and decorations of the platform game (Textures/Adventure/blocks).

The game composes each ground cell from dirt_block plus grass edges and
corners, each rotated by multiples of 90 degrees counter-clockwise, so the
edge pieces below share one band depth at their ends and meet without seams.
"""

from __future__ import annotations

import math

import pixelkit as pk

N = 32
BAND = 5  # grass depth at the ends of every edge, where pieces meet
RADIUS = 8  # radius of the rounded outer corner
SKY = "sky"


def band_colour(depth: float, band: float = BAND):
    """Colour of the grass at a distance from the open side; None is dirt."""
    if depth < 1:
        return "grasslight"
    if depth < band - 1:
        return "grass"
    if depth < band:
        return "grassdark"
    return None


def _band_depths():
    """Grass depth per column: even at the ends so edges and corners meet,
    with a few darker drips in the middle."""
    depths = [BAND] * N
    r = pk.rng("grass-band")
    x = RADIUS + 1
    while x < N - RADIUS - 2:
        if r.random() < 0.45:
            drip = r.choice([1, 1, 2])
            width = r.choice([1, 2, 2, 3])
            for i in range(width):
                if x + i < N - RADIUS - 1:
                    depths[x + i] = BAND + drip - (1 if i in (0, width - 1) and width > 2 else 0)
            x += width + 1
        else:
            x += 1
    return depths


DEPTHS = _band_depths()


def air():
    return pk.new(N, N, SKY)


def dirt_block():
    img = pk.new(N, N, "dirt")
    r = pk.rng("dirt")

    def free(x, y, w, h):
        return all(img.getpixel(((x + i) % N, (y + j) % N)) == pk.col("dirt")
                   for i in range(-1, w + 2) for j in range(-1, h + 2))

    # Everything wraps around the edges, so the tile repeats without a seam.
    clods = 0
    while clods < 7:
        x, y = r.randrange(N), r.randrange(N)
        if not free(x, y, 3, 3):
            continue
        cx, cy = x, y
        for _ in range(r.choice([3, 4, 5])):
            pk.put(img, cx % N, cy % N, "dirtdark")
            cx += r.choice([1, 1, 0])
            cy += r.choice([0, 0, 1])
        clods += 1
    stones = 0
    while stones < 4:
        x, y = r.randrange(N), r.randrange(N)
        w, h = r.choice([(3, 2), (2, 2), (4, 2)])
        if not free(x, y, w + 1, h + 1):
            continue
        for dy in range(h):
            for dx in range(w):
                pk.put(img, (x + dx) % N, (y + dy) % N, "dirtlight")
        pk.put(img, x % N, y % N, "cream") if stones == 0 else None
        for dx in range(1, w + 1):
            pk.put(img, (x + dx) % N, (y + h) % N, "dirtdark")
        for dy in range(1, h):
            pk.put(img, (x + w) % N, (y + dy) % N, "dirtdark")
        stones += 1
    for colour, count in (("dirtdark", 12), ("dirtlight", 7)):
        placed = 0
        while placed < count:
            x, y = r.randrange(N), r.randrange(N)
            if free(x, y, 0, 0):
                pk.put(img, x, y, colour)
                placed += 1
    return img


def grass():
    """Grass along the top edge of a tile, transparent below."""
    img = pk.new(N, N)
    r = pk.rng("grass-light")
    for x in range(N):
        for y in range(DEPTHS[x]):
            c = band_colour(y + 0.5, DEPTHS[x])
            pk.put(img, x, y, c)
    # Lit specks near the open side; none at the ends where pieces meet.
    for x in range(RADIUS + 1, N - RADIUS - 1):
        if r.random() < 0.3:
            pk.put(img, x, 1, "grasslight")
    return img


def grass_outer_corner():
    """Rounded top-right corner: sky outside the arc, grass along it."""
    img = pk.new(N, N)
    cx, cy = N - RADIUS, RADIUS
    for y in range(RADIUS):
        for x in range(N - RADIUS, N):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d > RADIUS:
                pk.put(img, x, y, SKY)
            else:
                c = band_colour(RADIUS - d)
                if c:
                    pk.put(img, x, y, c)
    return img


def grass_inner_corner():
    """Small grass notch in the top-right corner, where the grass of the
    cell above and of the cell to the right meet around a concave corner."""
    img = pk.new(N, N)
    for y in range(BAND):
        for x in range(N - BAND, N):
            c = band_colour(math.hypot(N - (x + 0.5), y + 0.5))
            if c:
                pk.put(img, x, y, c)
    return img


def grass_block():
    img = dirt_block()
    pk.paste(img, grass())
    return img


def platform():
    """A plank over the top 9 rows, the part that carries the player."""
    img = pk.new(N, N)
    pk.rect(img, 0, 0, N - 1, 7, "dirt")
    pk.rect(img, 0, 0, N - 1, 0, "dirtlight")
    pk.rect(img, 0, 7, N - 1, 8, "dirtdark")
    for x in (0, 16):
        pk.rect(img, x, 1, x, 7, "dirtdark")
        pk.put(img, x + 1, 1, "dirtlight")
    for x, y, w in ((4, 4, 5), (20, 3, 6), (10, 5, 3), (26, 5, 3)):
        pk.rect(img, x, y, x + w - 1, y, "dirtdark")
    for x in (3, 13, 19, 29):
        pk.put(img, x, 3, "dirtdark")
    return img


def spikes():
    img = pk.new(N, N)
    for i in range(4):
        x0 = i * 8
        for y in range(18, 29):
            half = (y - 17) * 4 / 11
            left = x0 + 4 - half
            right = x0 + 4 + half
            for x in range(x0, x0 + 8):
                if left <= x + 0.5 <= right:
                    pk.put(img, x, y, "silver" if x < x0 + 4 else "steel")
        pk.put(img, x0 + 3, 18, "white")
    pk.rect(img, 0, 29, N - 1, 31, "slate")
    pk.rect(img, 0, 29, N - 1, 29, "steel")
    img = pk.outline(img, "ink")
    return img


def coin():
    img = pk.new(N, N)
    pk.ellipse(img, 9, 8, 22, 23, "golddark")
    pk.ellipse(img, 10, 9, 21, 22, "gold")
    pk.ellipse(img, 12, 11, 19, 20, "golddark")
    pk.ellipse(img, 13, 12, 19, 20, "gold")
    pk.rect(img, 15, 13, 16, 18, "cream")
    pk.put(img, 11, 11, "cream")
    pk.put(img, 12, 10, "cream")
    return pk.outline(img, "ink")


def door():
    img = pk.new(N, N)
    pk.ellipse(img, 5, 2, 26, 20, "steel")
    pk.rect(img, 5, 11, 26, 31, "steel")
    pk.ellipse(img, 8, 5, 23, 18, "dirtdark")
    pk.rect(img, 8, 12, 23, 31, "dirtdark")
    pk.ellipse(img, 9, 6, 22, 18, "dirt")
    pk.rect(img, 9, 12, 22, 31, "dirt")
    for x in (13, 18):
        pk.rect(img, x, 7, x, 31, "dirtdark")
    pk.rect(img, 19, 18, 20, 19, "gold")
    return pk.outline(img, "ink")


def _cloud(parts):
    img = pk.new(N, N)
    for x0, y0, x1, y1 in parts:
        pk.ellipse(img, x0, y0 + 1, x1, y1 + 1, "mist")
    for x0, y0, x1, y1 in parts:
        pk.ellipse(img, x0, y0, x1, y1 - 1, "white")
    return img


def cloud1():
    return _cloud([(3, 5, 12, 11), (8, 2, 16, 10), (13, 5, 20, 11)])


def cloud2():
    return _cloud([(5, 14, 15, 21), (10, 10, 21, 20), (17, 13, 27, 21)])


def cloud3():
    return _cloud([(15, 24, 22, 29), (19, 21, 26, 29), (23, 24, 29, 29)])


def gbush():
    img = pk.new(N, N)
    for x0, y0, x1, y1 in ((3, 21, 14, 31), (9, 17, 21, 31), (17, 22, 27, 31)):
        pk.ellipse(img, x0, y0, x1, y1 + 2, "grassdark")
    for x0, y0, x1, y1 in ((4, 22, 12, 29), (10, 18, 19, 28), (18, 23, 25, 29)):
        pk.ellipse(img, x0, y0, x1, y1, "grass")
    for x, y in ((6, 23), (12, 19), (13, 20), (20, 24), (7, 24)):
        pk.put(img, x, y, "grasslight")
    img = img.crop((0, 0, N, N))
    return img


def short_grass():
    """Blades along the bottom edge; the pattern repeats across cells."""
    img = pk.new(N, N)
    r = pk.rng("tuft")
    for x in range(N):
        h = r.choice([1, 1, 2, 2, 2, 3, 3, 4])
        if x in (0, N - 1):
            h = min(h, 2)
        for y in range(N - h, N):
            top = y == N - h
            pk.put(img, x, y, "grasslight" if top and h > 1 else "grass")
    return img


def rock():
    img = pk.new(N, N)
    pk.ellipse(img, 17, 24, 28, 33, "slate")
    pk.ellipse(img, 17, 24, 26, 31, "steel")
    pk.ellipse(img, 18, 25, 22, 28, "silver")
    return pk.outline(img.crop((0, 0, N, N)), "ink")


def brontle():
    """A tiny long-necked shell creature, seldom seen."""
    img = pk.new(N, N)
    pk.ellipse(img, 8, 21, 22, 30, "teal")
    pk.ellipse(img, 10, 22, 18, 27, "aqua")
    pk.rect(img, 20, 14, 22, 25, "teal")
    pk.rect(img, 20, 12, 25, 15, "teal")
    pk.put(img, 23, 13, "ink")
    pk.rect(img, 10, 30, 11, 31, "teal")
    pk.rect(img, 18, 30, 19, 31, "teal")
    return pk.outline(img, "ink")


def mode_game():
    # 8 rows: scaled by 3 it ends above the status lines the game prints at y = 30
    img = pk.new(36, 8)
    pk.rect(img, 1, 0, 34, 7, "ink")
    pk.rect(img, 0, 1, 35, 6, "ink")
    pk.rect(img, 1, 1, 34, 6, "grass")
    pk.put(img, 1, 1, "grasslight")
    pk.text_centered(img, 18, 1, "GAME", "white", shadow="grassdark")
    return img


FILES = {
    "air.png": air,
    "cloud1.png": cloud1,
    "cloud2.png": cloud2,
    "cloud3.png": cloud3,
    "dirt_block.png": dirt_block,
    "grass.png": grass,
    "grass_inner_corner.png": grass_inner_corner,
    "grass_outer_corner.png": grass_outer_corner,
    "grass_block.png": grass_block,
    "platform.png": platform,
    "spikes.png": spikes,
    "Coin.png": coin,
    "door.png": door,
    "gbush.png": gbush,
    "short_grass.png": short_grass,
    "rock.png": rock,
    "brontle.png": brontle,
    "mode_game.png": mode_game,
}
