"""Platforming: bright C major at a walking-bouncing tempo, mallets, whistle lead, light drums."""

TRACK = {
    "name": "AmbientPlatformer",
    "bpm": 112,
    "bars": 24,
    "channels": 2,
    "seed": 2202,
    "loudness": -17.0,
    "chords": """
        C:4 | G/B:4 | Am7:4 | Fmaj7:4 | C:4 | G:4 | F:4 | G7sus4:2 G:2 |
        Am7:4 | Em7:4 | Fmaj7:4 | C/E:4 | Dm7:4 | G:4 | Fmaj7:2 G:2 | C:4 |
        F:4 | G:4 | Em7:4 | Am7:4 | Dm7:4 | Em7:4 | Fmaj7:4 | G7sus4:4
    """,
    "reverb": {"seconds": 2.2, "damping": 5000.0, "mix": 0.4, "predelay": 0.015},
    "parts": [
        {"kind": "pad", "voice": "pad", "range": (52, 76), "gain": 0.19, "send": 0.6,
         "breathe": {"low": 1200.0, "high": 3000.0, "cycles": 6}, "pan": 0.0, "args": {"attack": 0.6, "release": 1.2}},
        {"kind": "bass", "voice": "bass", "low": 36, "pattern": "R:1 r:0.5 R:0.5 5:1 8:0.5 r:0.5",
         "gain": 0.17, "send": 0.05, "lowpass": 900.0, "legato": 0.8,
         "args": {"release": 0.08, "warmth": 0.5}},
        {"kind": "arp", "voice": "mallet", "range": (60, 84), "order": [0, 1, 2, 3, 2, 1, 3, 4],
         "step": 0.5, "length": 0.5, "gain": 0.16, "send": 0.35, "pan": -0.35, "accent": 1.2,
         "args": {"decay": 0.5}},
        {"kind": "line", "voice": "flute", "gain": 0.16, "send": 0.45, "pan": 0.25,
         "lowpass": 6000.0, "legato": 0.92, "args": {"attack": 0.03, "release": 0.25,
                                                      "breath": 0.03},
         "echo": {"beats": 0.75, "feedback": 0.22, "repeats": 3, "tone": 2500.0},
         "score": """
            E5:1 G5:0.5 E5:0.5 C5:1 D5:1 | D5:1.5 B4:0.5 G4:2 | C5:1 E5:0.5 C5:0.5 A4:1 C5:1 |
            A4:3 r:1 | E5:1 G5:0.5 A5:0.5 G5:1 E5:1 | D5:1.5 E5:0.5 D5:1 B4:1 |
            C5:1 A4:1 C5:1 F5:1 | D5:3 r:1 |
            C6:1 B5:0.5 A5:0.5 E5:2 | G5:1 E5:0.5 D5:0.5 B4:2 | A4:1 C5:0.5 F5:0.5 E5:1 C5:1 |
            G5:3 r:1 | F5:1 E5:0.5 D5:0.5 C5:1 A4:1 | B4:1 D5:1 G5:2 | A5:2 B5:2 | C6:3 r:1 |
            r:4 | r:4 | r:4 | r:4 |
            A5:2 G5:1 F5:1 | E5:2 D5:1 B4:1 | C5:2 A4:1 C5:1 | D5:2 r:2
         """},
        {"kind": "line", "voice": "bell", "gain": 0.18, "send": 0.6, "pan": 0.3,
         "lowpass": 7000.0, "args": {"decay": 0.9},
         "echo": {"beats": 0.75, "feedback": 0.3, "repeats": 4, "tone": 3000.0},
         "score": """
            r:64 |
            A5:0.5 C6:0.5 F6:1 E6:1 C6:1 | D6:0.5 B5:0.5 G5:1 r:2 |
            E6:0.5 D6:0.5 B5:1 G5:1 E5:1 | C6:2 r:2 |
            r:16
         """},
        {"kind": "drum", "voice": "kick", "hits": "x.......o.......", "gain": 0.55,
         "send": 0.05, "bars": [(0, 16), (20, 24)]},
        {"kind": "drum", "voice": "snap", "hits": "....x.......x..o", "gain": 0.35,
         "send": 0.3, "pan": 0.1, "bars": [(0, 16), (20, 24)]},
        {"kind": "drum", "voice": "shaker", "hits": "-.o.-.o.-.o.-.oo", "gain": 0.35,
         "send": 0.2, "pan": 0.4, "swing": 0.12},
    ],
}
