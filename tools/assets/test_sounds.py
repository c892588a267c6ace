#!/usr/bin/python3
"""Tests for the sound generator and its report.

    /usr/bin/python3 -m unittest discover -s tools/assets -p 'test_*.py'
"""

import contextlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave

import numpy as np
from numpy.lib.stride_tricks import sliding_window_view

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "sound"))

import arrange  # noqa: E402
import score  # noqa: E402
import sound_report  # noqa: E402
import synth  # noqa: E402

FS = 44100


def write_wav(path, x, rate=FS, width=2):
    """x: float (channels, n)."""
    x = np.atleast_2d(x)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if width == 2:
        data = np.round(x.T.reshape(-1) * 32767).astype("<i2").tobytes()
    else:
        data = (np.round(x.T.reshape(-1) * 127) + 128).astype(np.uint8).tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(x.shape[0])
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(data)


def loop_tone(seconds=41.0, level_db=-12.0, rate=FS):
    """A loop that meets itself: whole cycles of 441 Hz."""
    n = int(seconds * rate) // 100 * 100
    t = np.arange(n) / rate
    return 10 ** (level_db / 20) * np.sin(2 * np.pi * 441 * t)[None, :]


def blip(seconds=0.2):
    t = np.arange(int(seconds * FS)) / FS
    return synth.fade_ends(0.5 * np.sin(2 * np.pi * 300 * t), 0.002, 0.01)[None, :]


class Tree:
    """A good asset tree in a temp folder; a case then spoils one file."""

    def __init__(self, root):
        self.root = root
        for name in sound_report.TRACKS:
            self.track(name, loop_tone())
        for name in sound_report.EFFECTS:
            self.effect(name, blip())

    def track(self, name, x, **kw):
        path = os.path.join(self.root, "Music", "Musik", name)
        if name.endswith(".mp3"):
            self.mp3(path, x)
        else:
            write_wav(path, x, **kw)

    def effect(self, name, x, **kw):
        write_wav(os.path.join(self.root, "Music", "SoudEffects", name), x, **kw)

    @staticmethod
    def mp3(path, x, tag=True):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        src = path + ".in.wav"
        write_wav(src, x)
        subprocess.run(["lame", "--quiet", "-b", "128"] + ([] if tag else ["-t"]) + [src, path],
                       check=True)
        os.remove(src)


def problems_in(root):
    with contextlib.redirect_stdout(io.StringIO()):
        return sound_report.report(root)


@unittest.skipIf(shutil.which("lame") is None, "lame is not installed")
class ReportLimits(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.tree = Tree(self.tmp)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_good_tree_passes(self):
        self.assertEqual(problems_in(self.tmp), [])

    def test_each_broken_limit_is_reported(self):
        clicky_end = blip()
        clicky_end[0, -1] = 0.3
        seam_click = loop_tone()[:, :-37]  # cut mid-cycle: the wave jumps at the loop point
        mono_quiet = loop_tone(level_db=-20.0)
        cases = [
            ("short track", lambda t: t.track("AmbientMenu.wav", loop_tone(30.0)), "shorter than"),
            ("hot track", lambda t: t.track("AmbientDeveloper.wav", loop_tone(level_db=-0.5)),
             "peak"),
            ("track rate", lambda t: t.track("AmbientMenu.wav", loop_tone(rate=48000),
                                              rate=48000), "sample rate 48000"),
            ("track depth", lambda t: t.track("AmbientMenu.wav", loop_tone(), width=1), "8-bit"),
            ("seam click", lambda t: t.track("AmbientDeveloper.wav", seam_click),
             "loop point"),
            ("quieter track", lambda t: t.track("AmbientMenu.wav", mono_quiet),
             "loudness spread"),
            ("mp3 without its gapless tag",
             lambda t: t.mp3(os.path.join(t.root, "Music", "Musik", "AmbientPlatformer.mp3"),
                             loop_tone(), tag=False), "silence at the loop point"),
            ("long effect", lambda t: t.effect("death.wav", blip(0.6)), "not under 0.6"),
            ("effect click", lambda t: t.effect("walk.wav", clicky_end), "click"),
            ("effect rate", lambda t: t.effect("jump.wav", blip(), rate=22050),
             "sample rate 22050"),
            ("hot effect", lambda t: t.effect("fall.wav", blip() * 1.9), "peak"),
            ("missing effect", lambda t: os.remove(os.path.join(t.root, "Music", "SoudEffects",
                                                                "fall.wav")), "fall.wav"),
        ]
        for label, spoil, expected in cases:
            with self.subTest(label):
                shutil.rmtree(self.tmp)
                self.tree = Tree(self.tmp)
                spoil(self.tree)
                found = problems_in(self.tmp)
                self.assertTrue(any(expected in p for p in found), f"{label}: {found}")

    def test_exit_status_follows_the_limits(self):
        script = os.path.join(HERE, "sound_report.py")
        ok = subprocess.run([sys.executable, script, "--root", self.tmp], capture_output=True)
        self.assertEqual(ok.returncode, 0, ok.stderr)
        self.tree.effect("jump.wav", blip(0.7))
        bad = subprocess.run([sys.executable, script, "--root", self.tmp], capture_output=True,
                             text=True)
        self.assertNotEqual(bad.returncode, 0)
        self.assertIn("jump.wav", bad.stderr)


class Scores(unittest.TestCase):
    def test_chord_symbols(self):
        cases = [
            ("C", (0, (0, 4, 7), 0)),
            ("F#m7", (6, (0, 3, 7, 10), 6)),
            ("Bbmaj9", (10, (0, 4, 7, 11, 14), 10)),
            ("G/B", (7, (0, 4, 7), 11)),
            ("Dmaj7/F#", (2, (0, 4, 7, 11), 6)),
            ("C6/9", (0, (0, 4, 7, 9, 14), 0)),
            ("E7sus4", (4, (0, 5, 7, 10), 4)),
        ]
        for symbol, want in cases:
            with self.subTest(symbol):
                self.assertEqual(score.chord(symbol), want)

    def test_lines_keep_time_across_rests(self):
        self.assertEqual(score.notes("C4:1 r:0.5 E4:0.5 | G4:2", 4.0),
                         [(4.0, 1.0, 60), (5.5, 0.5, 64), (6.0, 2.0, 67)])
        self.assertEqual(score.length("C4:1 r:0.5 E4:0.5 | G4:2"), 4.0)


TINY = {
    "name": "Tiny",
    "bpm": 240,
    "bars": 4,
    "channels": 2,
    "seed": 5,
    "chords": "C:4 | Am:4 | F:4 | G:4",
    "reverb": {"seconds": 1.5, "mix": 0.5},
    "parts": [
        {"kind": "pad", "voice": "pad", "range": (52, 67), "gain": 0.3, "send": 0.8,
         "args": {"attack": 0.3, "release": 1.5}},
        # The last note rings over the loop point, and the echo wraps too.
        {"kind": "line", "voice": "epiano", "gain": 0.3, "send": 0.5,
         "echo": {"beats": 0.75, "feedback": 0.5},
         "score": "r:15 C5:1"},
        {"kind": "drum", "voice": "kick", "hits": "x...............", "gain": 0.4},
    ],
}


class Loops(unittest.TestCase):
    def test_ringing_notes_fold_back_onto_the_start(self):
        loop = synth.Loop(100, tail_seconds=0.01)
        loop.add(90, np.ones(30))
        out = loop.folded()
        self.assertEqual(out[90:].tolist(), [1.0] * 10)
        self.assertEqual(out[:20].tolist(), [1.0] * 20)
        self.assertEqual(out[20:90].tolist(), [0.0] * 70)

    def test_effects_wrap_round_the_loop_point(self):
        n = 4096
        impulse = np.zeros(n)
        impulse[n - 3] = 1.0
        ir = np.zeros(200)
        ir[[0, 50, 150]] = [1.0, 0.5, 0.25]
        cases = [
            ("reverb", lambda x: synth.circular_convolve(x, ir), 150 - 3),
            ("echo", lambda x: synth.echo(x, 100, 0.5, repeats=2), 200 - 3),
            ("filter", lambda x: synth.spectral(x, synth.lowpass_gain(2000.0)), None),
        ]
        for label, effect, wrapped_at in cases:
            with self.subTest(label):
                y = effect(impulse)
                if wrapped_at is not None:
                    self.assertGreater(np.max(np.abs(y[wrapped_at - 20 : wrapped_at + 20])), 0.02)
                # What rings past the end comes back at the start, nothing is lost.
                self.assertGreater(np.sum(y[: n // 2] ** 2), 1e-4)
                self.assertAlmostEqual(float(np.sum(y)), float(np.sum(effect(np.roll(impulse, -n // 2)))))

    def test_rendered_loop_meets_itself(self):
        x = np.atleast_2d(arrange.render(TINY))
        self.assertEqual(x.shape[-1] % synth.MP3_FRAME, 0)
        # The loop may be turned to start anywhere, so look for a jump all the
        # way round it: each step against the largest of its 64 neighbours a side.
        step = np.abs(x - np.roll(x, 1, axis=1)).max(axis=0)
        w = 64
        ring = np.concatenate([step[-w:], step, step[:w]])
        around = sliding_window_view(ring, 2 * w + 1).copy()
        centre = around[:, w].copy()
        around[:, w] = 0
        ratio = np.where(centre > 1e-3, centre / np.maximum(around.max(axis=1), 1e-12), 0)
        self.assertLess(ratio.max(), 2.0, f"jump at sample {ratio.argmax()}")


if __name__ == "__main__":
    unittest.main()
