"""Main menu: calm, slow D major with a soft flute over a pad and e-piano."""

TRACK = {
    "name": "AmbientMenu",
    "bpm": 70,
    "bars": 16,
    "channels": 1,
    "seed": 1101,
    "loudness": -17.0,
    "air": {"freq": 3000.0, "db": 5.0},
    "chords": """
        Dmaj9:4 | Bm7:4 | Gmaj7:4 | A7sus4:4 |
        Dmaj9:4 | F#m7:4 | Gmaj9:4 | Asus4:2 A:2 |
        Bm7:4 | F#m7:4 | Gmaj7:4 | Dmaj7/F#:4 |
        Em9:4 | A7sus4:4 | Gmaj7:4 | Em7:2 A7sus4:2
    """,
    "reverb": {"seconds": 3.4, "damping": 4500.0, "mix": 0.55, "predelay": 0.03},
    "parts": [
        {"kind": "pad", "voice": "pad", "range": (50, 74), "gain": 0.24, "send": 0.7,
         "breathe": {"low": 1000.0, "high": 3000.0, "cycles": 4}, "legato": 1.05, "args": {"attack": 1.6, "release": 2.8}},
        {"kind": "bass", "voice": "bass", "low": 38, "pattern": "R:4", "gain": 0.15,
         "send": 0.2, "lowpass": 500.0, "args": {"release": 0.9, "warmth": 0.2}},
        # The e-piano walks in quarters for the first half, then in eighths.
        {"kind": "arp", "voice": "epiano", "range": (57, 81), "order": [0, 2, 1, 3],
         "step": 1.0, "length": 1.5, "gain": 0.13, "send": 0.6, "lowpass": 6000.0,
         "bars": [(0, 8)], "args": {"release": 0.9, "brightness": 0.8},
         "echo": {"beats": 1.5, "feedback": 0.3, "repeats": 4, "tone": 2000.0}},
        {"kind": "arp", "voice": "epiano", "range": (57, 81), "order": [0, 2, 1, 3, 4, 3, 2, 1],
         "step": 0.5, "length": 1.0, "gain": 0.12, "send": 0.6, "lowpass": 6000.0,
         "bars": [(8, 16)], "args": {"release": 0.8, "brightness": 0.8},
         "echo": {"beats": 1.5, "feedback": 0.3, "repeats": 4, "tone": 2000.0}},
        {"kind": "line", "voice": "flute", "gain": 0.16, "send": 0.8, "lowpass": 7000.0,
         "bars": [(2, 16)], "args": {"attack": 0.15, "release": 0.9},
         "score": """
            r:4 | r:4 | B4:2 A4:1 F#4:1 | E4:3 r:1 |
            F#4:1.5 A4:0.5 E5:2 | C#5:3 A4:1 | B4:2 D5:1 F#5:1 | E5:4 |
            D5:1.5 C#5:0.5 B4:2 | A4:2 C#5:1 E5:1 | F#5:3 D5:1 | A4:4 |
            G4:1.5 B4:0.5 F#5:2 | E5:2 D5:1 E5:1 | B4:4 | r:4
         """},
        {"kind": "line", "voice": "bell", "gain": 0.15, "send": 0.9, "lowpass": 9000.0,
         "args": {"decay": 2.2, "release": 1.0},
         "echo": {"beats": 1.5, "feedback": 0.35, "repeats": 4, "tone": 2500.0},
         "score": """
            r:2 A5:2 | r:4 | r:4 | r:2 E6:2 |
            r:16 |
            r:2 F#6:2 | r:4 | r:4 | r:2 C#6:2 |
            r:16
         """},
    ],
}
