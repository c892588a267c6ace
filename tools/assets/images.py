#!/usr/bin/python3
"""Writes every picture of the game under DIR/Textures, and its desktop icons
under DIR/packaging/icons.

    TUMBO_RULES_PRINT=BUILD/rules_print /usr/bin/python3 tools/assets/images.py --out DIR \
        [--sheet SHEET.png]

The output is the same, byte for byte, on every run: all detail comes from
the sources next to this file and fixed seeds, and the PNGs carry no
metadata. Levels and the board are laid out by the game's own rules, which
its rules_print tool reports (tools/assets/generate builds it). --sheet also
writes a labelled contact sheet for review; keep it out of the asset tree.
"""

from __future__ import annotations

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, str(Path(__file__).resolve().parent))

import blocks  # noqa: E402
import characters  # noqa: E402
import desktop  # noqa: E402
import pixelkit as pk  # noqa: E402
import preview  # noqa: E402
import screens  # noqa: E402
import terrain  # noqa: E402

def groups(lib):
    # The screens are made last, from the pictures made before them.
    return [
        ("Textures/Adventure/blocks", lambda: terrain.FILES),
        ("Textures/Adventure/characters", characters.tumbo_files),
        ("Textures/Dev/blocks", blocks.block_files),
        ("Textures/Dev/characters", characters.nurd_files),
        ("Textures/Misc", lambda: screens.misc_files(lib)),
        ("Textures/Misc", desktop.window_files),
        ("packaging/icons/hicolor", desktop.hicolor_files),
    ]


def build():
    """All pictures as (relative path, image), in a fixed order."""
    lib = {}
    for folder, files in groups(lib):
        for name, make in files().items():
            img = make()
            bad = pk.off_palette(img)
            if bad:
                raise SystemExit(f"{folder}/{name}: colours outside the palette: {sorted(bad)[:5]}")
            lib[f"{folder}/{name}"] = img
    return list(lib.items())


def save(img, path: Path):
    path.parent.mkdir(parents=True, exist_ok=True)
    opaque = img.getchannel("A").getextrema() == (255, 255)
    if opaque and img.size == (screens.W, screens.H):
        img = indexed(img.convert("RGB"))
    elif opaque:
        img = img.convert("RGB")
    img.save(path, format="PNG", optimize=True)


def indexed(rgb):
    """A full-window picture keeps to the palette, so it is written with one:
    the same pixels, which the game decodes several times faster than RGB."""
    colours = rgb.getcolors(256)
    if colours is None:
        return rgb
    palette = pk.Image.new("P", (1, 1))
    palette.putpalette([v for _, colour in sorted(colours, key=lambda c: c[1]) for v in colour])
    out = rgb.quantize(palette=palette, dither=pk.Image.Dither.NONE)
    if out.convert("RGB").tobytes() != rgb.tobytes():
        raise SystemExit("a full-window picture changed in its palette form")
    return out


def contact_sheet(pictures):
    """Small art at 4x, full-window pictures at a quarter, each labelled."""
    tiles = []
    for rel, img in pictures:
        if img.width <= 64 and img.height <= 64:
            shown = pk.scale(img, 4)
        elif img.width >= 400:
            shown = img.resize((img.width // 4, img.height // 4), pk.Image.Resampling.NEAREST)
        else:
            shown = img
        tiles.append((rel.split("Textures/")[-1], shown))
    pad, label_h, width = 12, 14, 1800
    # lay out in rows
    rows, row, x = [], [], pad
    for name, shown in tiles:
        w = max(shown.width, pk.text_width(name.split("/")[-1]) * 2)
        if row and x + w + pad > width:
            rows.append(row)
            row, x = [], pad
        row.append((name, shown, x))
        x += w + pad
    rows.append(row)
    height = pad + sum(max(s.height for _, s, _ in r) + label_h + pad for r in rows)
    sheet = pk.new(width, height, "steel")
    y = pad
    for r in rows:
        rh = max(s.height for _, s, _ in r)
        for name, shown, x in r:
            checker = pk.new(shown.width, shown.height, "silver")
            for cy in range(0, shown.height, 16):
                for cx in range((cy // 16 % 2) * 16, shown.width, 32):
                    pk.rect(checker, cx, cy, cx + 15, cy + 15, "white")
            checker.alpha_composite(shown)
            sheet.paste(checker, (x, y))
            pk.text(sheet, x, y + shown.height + 3, name.split("/")[-1].replace("_", " "), "ink", size=2)
        y += rh + label_h + pad
    return sheet


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, type=Path, help="root of the asset tree")
    ap.add_argument("--sheet", type=Path, help="also write a contact sheet here")
    args = ap.parse_args(argv)
    pictures = build()
    root = args.out.resolve()
    for rel, img in pictures:
        save(img, root / rel)
    if args.sheet:
        sheet_path = args.sheet.resolve()
        if (root / "Textures") in sheet_path.parents:
            raise SystemExit("the contact sheet does not belong in the asset tree")
        sheet_path.parent.mkdir(parents=True, exist_ok=True)
        contact_sheet(pictures).save(sheet_path, format="PNG")
        # The same art in place: a baked sample level and the starting board.
        table = dict(pictures)
        stem = sheet_path.with_suffix("")
        pk.scale(preview.level_scene(table), 3).save(f"{stem}_level.png", format="PNG")
        pk.scale(preview.dev_scene(table), 3).save(f"{stem}_dev.png", format="PNG")
        # Every shipped level and the board developer mode opens on there.
        preview.levels_sheet(table).save(f"{stem}_levels.png", format="PNG")
    print(f"wrote {len(pictures)} pictures under {root}")


if __name__ == "__main__":
    main()
