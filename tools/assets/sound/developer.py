"""Developer mode: focused A minor, a steady 16th pluck with echo, sparse bells, low pulse."""

TRACK = {
    "name": "AmbientDeveloper",
    "bpm": 88,
    "bars": 16,
    "channels": 1,
    "seed": 3303,
    "loudness": -17.0,
    "air": {"freq": 3000.0, "db": 3.0},
    "chords": """
        Am9:4 | Fmaj7:4 | Cmaj7:4 | G6:4 |
        Am9:4 | Fmaj7:4 | Cmaj7:4 | Esus4:2 E7:2 |
        Dm9:4 | Am9:4 | Fmaj9:4 | Cmaj7:4 |
        Dm9:4 | Am9:4 | Fmaj7:2 G6:2 | E7sus4:4
    """,
    "reverb": {"seconds": 2.8, "damping": 4000.0, "mix": 0.45, "predelay": 0.025},
    "parts": [
        {"kind": "pad", "voice": "pad", "range": (48, 72), "gain": 0.23, "send": 0.6,
         "breathe": {"low": 700.0, "high": 1600.0, "cycles": 2}, "args": {"attack": 2.0, "release": 2.5, "detune": 5.0}},
        {"kind": "bass", "voice": "bass", "low": 33, "pattern": "R:0.5 R:0.5 r:0.5 R:0.5",
         "gain": 0.16, "send": 0.05, "lowpass": 350.0, "legato": 0.7,
         "args": {"release": 0.06, "warmth": 0.25}},
        {"kind": "arp", "voice": "pluck", "range": (57, 81), "order": [0, 2, 4, 2, 1, 3, 5, 3],
         "step": 0.25, "length": 0.25, "gain": 0.15, "send": 0.35, "lowpass": 4500.0,
         "accent": 1.3, "args": {"decay": 0.25},
         "echo": {"beats": 0.75, "feedback": 0.35, "repeats": 5, "tone": 1800.0}},
        {"kind": "line", "voice": "bell", "gain": 0.18, "send": 0.7, "lowpass": 5000.0,
         "bars": [(4, 16)], "args": {"decay": 1.4},
         "score": """
            E5:1 r:0.5 C5:0.5 B4:2 | r:4 | G5:1 r:0.5 E5:0.5 D5:2 | r:4 |
            E5:1 r:0.5 C5:0.5 B4:2 | r:4 | G5:1 r:0.5 E5:0.5 D5:2 | E5:2 G#5:2 |
            F5:1 r:0.5 E5:0.5 D5:2 | r:4 | A5:1 r:0.5 G5:0.5 E5:2 | r:4 |
            D5:1 r:0.5 E5:0.5 F5:2 | E5:4 | r:4 | r:4
         """},
        {"kind": "drum", "voice": "tick", "hits": "..-...-...-...o.", "gain": 0.5,
         "send": 0.25, "bars": [(2, 16)]},
        {"kind": "drum", "voice": "kick", "hits": "o...............", "gain": 0.6,
         "send": 0.05, "args": {"punch": 0.3}},
    ],
}
