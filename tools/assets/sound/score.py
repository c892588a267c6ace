"""The little score language the tracks are written in.

A line is a run of tokens, `pitch:beats`, e.g. `E5:1.5 r:0.5 G5:1`; `r` is
a rest, and `|` marks a bar for the eye only. Chords are `symbol:beats`
tokens such as `Dmaj7:4 Bm7:4 G/B:2`.
"""

import itertools

from synth import midi

QUALITIES = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "5": (0, 7, 12),
    "6": (0, 4, 7, 9),
    "m6": (0, 3, 7, 9),
    "7": (0, 4, 7, 10),
    "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10),
    "m9": (0, 3, 7, 10, 14),
    "maj9": (0, 4, 7, 11, 14),
    "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14),
    "sus2": (0, 2, 7),
    "sus4": (0, 5, 7),
    "7sus4": (0, 5, 7, 10),
    "6/9": (0, 4, 7, 9, 14),
}


def tokens(text):
    for tok in text.replace("|", " ").split():
        name, beats = tok.split(":")
        yield name, float(beats)


def notes(text, start_beat=0.0):
    """(start beat, length in beats, midi note) for every sounding note."""
    beat = start_beat
    out = []
    for name, beats in tokens(text):
        if name != "r":
            out.append((beat, beats, midi(name)))
        beat += beats
    return out


def length(text):
    return sum(beats for _, beats in tokens(text))


def chord(symbol):
    """'F#m7' -> (root pitch class, intervals, bass pitch class)."""
    slash = None
    if "/" in symbol and symbol != "6/9" and not symbol.endswith("6/9"):
        symbol, slash = symbol.split("/")
    i = 1
    while i < len(symbol) and symbol[i] in "#b":
        i += 1
    root = midi(symbol[:i] + "0") % 12
    intervals = QUALITIES[symbol[i:]]
    bass = root if slash is None else midi(slash + "0") % 12
    return root, intervals, bass


def chords(text):
    """(start beat, beats, root pc, intervals, bass pc) per chord."""
    beat = 0.0
    out = []
    for symbol, beats in tokens(text):
        root, intervals, bass = chord(symbol)
        out.append((beat, beats, root, intervals, bass))
        beat += beats
    return out


def voice(root, intervals, low, high):
    """Chord tones placed between low and high (midi), closest spread first."""
    pitches = []
    for iv in intervals:
        pc = (root + iv) % 12
        m = low + ((pc - low) % 12)
        pitches.append(m)
    pitches.sort()
    # Fold anything above the top of the range down an octave.
    return sorted(p - 12 if p > high else p for p in pitches)


def lead_voice(prev, root, intervals, low, high):
    """Voicing nearest to the previous one, for smooth pad movement.

    Seconds are kept out of the low register, where they turn to mud, and a
    five-note chord leaves its root to the bass.
    """
    pcs = sorted({(root + iv) % 12 for iv in intervals})
    if len(pcs) >= 5:
        pcs.remove(root % 12)
    options = [[m for m in range(low, high + 1) if m % 12 == pc] for pc in pcs]
    centre = (low + high) / 2
    best = None
    for cand in itertools.product(*options):
        cand = sorted(cand)
        if cand[-1] - cand[0] > 19:
            continue
        if any(b - a < 3 and a < 60 for a, b in zip(cand, cand[1:])):
            continue
        if prev is None:
            cost = 0.0
        else:
            cost = sum(min(abs(p - q) for q in prev) for p in cand)
            cost += sum(min(abs(p - q) for p in cand) for q in prev)
        cost += 0.3 * abs(sum(cand) / len(cand) - centre)
        if best is None or cost < best[0]:
            best = (cost, cand)
    return best[1] if best else voice(root, intervals, low, high)
