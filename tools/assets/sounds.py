#!/usr/bin/python3
"""Builds the game's music and sound effects from the scores in sound/.

    /usr/bin/python3 tools/assets/sounds.py --out DIR

writes DIR/Music/Musik/* and DIR/Music/SoudEffects/*. The same sources give
the same bytes on every run.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.dont_write_bytecode = True  # keep the source tree clean

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "sound"))

import arrange  # noqa: E402
import developer  # noqa: E402
import effects  # noqa: E402
import menu  # noqa: E402
import platformer  # noqa: E402
from synth import FS  # noqa: E402

MUSIC = [(menu.TRACK, "wav"), (platformer.TRACK, "mp3"), (developer.TRACK, "wav")]

# Constant bit rate, no ID3 tag, the LAME tag kept: it carries the encoder
# delay and padding that a gapless decoder trims, so the loop meets itself.
LAME = ["lame", "--quiet", "-q", "2", "--cbr", "-b", "192", "--noreplaygain", "-m", "j"]


def to_pcm16(x, seed):
    """Float (n,) or (2, n) -> interleaved int16 with seeded TPDF dither."""
    rng = np.random.default_rng(seed)
    x = np.atleast_2d(x)
    dither = (rng.uniform(-0.5, 0.5, x.shape) + rng.uniform(-0.5, 0.5, x.shape))
    q = np.clip(np.round(x * 32767.0 + dither), -32768, 32767).astype("<i2")
    return q.T.reshape(-1), x.shape[0]


def write_wav(path, samples, channels):
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(FS)
        w.writeframes(samples.tobytes())


def write_mp3(path, samples, channels):
    if shutil.which("lame") is None:
        sys.exit("sounds.py: lame is needed for the MP3 track (apt-get install lame)")
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        write_wav(src, samples, channels)
        subprocess.run(LAME + [src, path], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="asset root to write Music/ under")
    ap.add_argument("-v", "--verbose", action="store_true")
    args = ap.parse_args()
    music_dir = os.path.join(args.out, "Music", "Musik")
    fx_dir = os.path.join(args.out, "Music", "SoudEffects")
    os.makedirs(music_dir, exist_ok=True)
    os.makedirs(fx_dir, exist_ok=True)

    for track, fmt in MUSIC:
        signal = arrange.render(track)
        if args.verbose:
            print(arrange.describe(track, signal))
        pcm, channels = to_pcm16(signal, track["seed"])
        path = os.path.join(music_dir, f"{track['name']}.{fmt}")
        (write_mp3 if fmt == "mp3" else write_wav)(path, pcm, channels)

    for name, maker, peak, drive in effects.EFFECTS:
        x = effects.render(maker, peak, drive)
        pcm = np.round(x * 32767.0).astype("<i2")
        write_wav(os.path.join(fx_dir, f"{name}.wav"), pcm, 1)


if __name__ == "__main__":
    main()
