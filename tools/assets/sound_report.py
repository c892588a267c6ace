#!/usr/bin/python3
"""Measures the game's music and sound effects and checks them against our limits.

    /usr/bin/python3 tools/assets/sound_report.py [--root DIR]

Prints one line per file and exits 1 when any file breaks a limit. The MP3 is
decoded with libmpg123, the decoder the game's mixer uses, so the loop point
measured here is the one the player hears.
"""

import argparse
import ctypes
import ctypes.util
import os
import sys
import wave

import numpy as np

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "sound"))

from synth import loudness  # noqa: E402

RATE = 44100
TRACKS = ["AmbientMenu.wav", "AmbientPlatformer.mp3", "AmbientDeveloper.wav"]
EFFECTS = ["walk.wav", "fall.wav", "death.wav", "jump.wav", "coin.wav"]

MIN_TRACK_SECONDS = 40.0
MAX_EFFECT_SECONDS = 0.6
MAX_PEAK_DB = -1.0
MAX_LOUDNESS_SPREAD = 3.0
# A seam step this much larger than its neighbours is a click.
MAX_SEAM_RATIO = 2.5
QUIET = 10 ** (-60 / 20)  # below this a seam step or an end sample cannot be heard
MAX_GAP_SECONDS = 0.005
MAX_EDGE = 10 ** (-54 / 20)  # first / last sample of an effect


class Audio:
    def __init__(self, samples, rate, bits, source):
        self.samples = samples  # float, shape (channels, n), full scale 1.0
        self.rate = rate
        self.bits = bits
        self.source = source

    @property
    def seconds(self):
        return self.samples.shape[1] / self.rate


def read_wav(path):
    with wave.open(path, "rb") as w:
        rate, width, channels = w.getframerate(), w.getsampwidth(), w.getnchannels()
        raw = w.readframes(w.getnframes())
    if width == 1:
        data = (np.frombuffer(raw, np.uint8).astype(float) - 128) / 128.0
    elif width == 3:
        b = np.frombuffer(raw, np.uint8).reshape(-1, 3).astype(np.int32)
        v = b[:, 0] | (b[:, 1] << 8) | (b[:, 2] << 16)
        data = np.where(v >= 1 << 23, v - (1 << 24), v) / float(1 << 23)
    else:
        kind = {2: "<i2", 4: "<i4"}[width]
        data = np.frombuffer(raw, kind).astype(float) / float(1 << (8 * width - 1))
    return Audio(data.reshape(-1, channels).T, rate, width * 8, "wav")


def _mpg123():
    name = ctypes.util.find_library("mpg123") or "libmpg123.so.0"
    lib = ctypes.CDLL(name)
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.mpg123_getformat.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_long),
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                ctypes.POINTER(ctypes.c_size_t)]
    lib.mpg123_close.argtypes = [ctypes.c_void_p]
    lib.mpg123_delete.argtypes = [ctypes.c_void_p]
    lib.mpg123_plain_strerror.restype = ctypes.c_char_p
    return lib


MPG123_OK, MPG123_DONE, MPG123_NEW_FORMAT = 0, -12, -11
MPG123_ENC_SIGNED_16 = 0xD0


def read_mp3(path):
    lib = _mpg123()
    lib.mpg123_init()
    err = ctypes.c_int(0)
    handle = lib.mpg123_new(None, ctypes.byref(err))
    if not handle:
        raise RuntimeError(f"{path}: cannot start the MP3 decoder")
    try:
        if lib.mpg123_open(handle, path.encode()) != MPG123_OK:
            raise RuntimeError(f"{path}: cannot open the MP3 file")
        rate, channels, enc = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
        if lib.mpg123_getformat(handle, ctypes.byref(rate), ctypes.byref(channels),
                                ctypes.byref(enc)) != MPG123_OK:
            raise RuntimeError(f"{path}: not an MP3 stream")
        if enc.value != MPG123_ENC_SIGNED_16:
            raise RuntimeError(f"{path}: decoder gave encoding {enc.value:#x}, not 16-bit")
        chunks = []
        buf = ctypes.create_string_buffer(1 << 16)
        done = ctypes.c_size_t()
        while True:
            rc = lib.mpg123_read(handle, buf, len(buf), ctypes.byref(done))
            chunks.append(buf.raw[: done.value])
            if rc == MPG123_DONE:
                break
            if rc not in (MPG123_OK, MPG123_NEW_FORMAT):
                msg = lib.mpg123_plain_strerror(rc).decode()
                raise RuntimeError(f"{path}: cannot decode: {msg}")
        lib.mpg123_close(handle)
    finally:
        lib.mpg123_delete(handle)
    data = np.frombuffer(b"".join(chunks), "<i2").astype(float) / 32768.0
    return Audio(data.reshape(-1, channels.value).T, rate.value, 16, "mp3")


def read(path):
    if not os.path.isfile(path):
        raise FileNotFoundError(f"{path}: missing")
    return read_mp3(path) if path.endswith(".mp3") else read_wav(path)


def db(x):
    return 20 * np.log10(max(x, 1e-12))


def seam(x, around=64):
    """Step from the last sample to the first, and how it compares with its neighbours."""
    step = float(np.max(np.abs(x[:, 0] - x[:, -1])))
    joined = np.concatenate([x[:, -around:], x[:, :around]], axis=1)
    steps = np.abs(np.diff(joined, axis=1)).max(axis=0)
    neighbours = np.delete(steps, around - 1)
    return step, step / max(float(neighbours.max()), 1e-12)


def silent_run(x, from_end=False):
    """Samples of silence at the start (or end) of x, which would be a gap in a loop."""
    loud = np.abs(x).max(axis=0) > QUIET
    if from_end:
        loud = loud[::-1]
    hits = np.flatnonzero(loud)
    return int(hits[0]) if len(hits) else x.shape[1]


def burst_loudness(x, rate):
    """Loudness of the loudest 100 ms: what a short effect sounds like next to the music."""
    w = min(x.shape[1], rate // 10)
    hop = max(1, rate // 100)
    return max(loudness(x[:, i : i + w]) for i in range(0, x.shape[1] - w + 1, hop))


def check_format(name, a, problems):
    if a.rate != RATE:
        problems.append(f"{name}: sample rate {a.rate} Hz, want {RATE}")
    if a.bits != 16:
        problems.append(f"{name}: {a.bits}-bit, want 16-bit")


def readable(root, folder, names, problems):
    """Yields (name, audio) for each file of Music/<folder> that reads; notes the others."""
    for name in names:
        try:
            yield name, read(os.path.join(root, "Music", folder, name))
        except (OSError, RuntimeError, wave.Error, EOFError) as e:
            problems.append(str(e))


def report(root):
    """Prints the measurements; returns the list of broken limits."""
    problems = []
    levels = {}
    print("Music/Musik")
    for name, a in readable(root, "Musik", TRACKS, problems):
        x = a.samples
        peak = db(float(np.max(np.abs(x)))) if x.size else -240.0
        level = loudness(x) if x.size else -240.0
        levels[name] = level
        step, ratio = seam(x) if x.shape[1] > 256 else (0.0, 0.0)
        gap = max(silent_run(x), silent_run(x, True)) / a.rate
        rms = db(float(np.sqrt(np.mean(x**2)))) if x.size else -240.0
        print(f"  {name:24s} {a.seconds:6.2f} s  {a.rate} Hz  {a.bits}-bit  {x.shape[0]} ch  "
              f"peak {peak:6.2f} dBFS  loudness {level:6.2f} LUFS  rms {rms:6.2f} dBFS  "
              f"seam step {db(step):6.1f} dBFS ({ratio:4.2f}x its neighbours)  "
              f"edge silence {gap * 1000:5.1f} ms")
        check_format(name, a, problems)
        if a.seconds < MIN_TRACK_SECONDS:
            problems.append(f"{name}: {a.seconds:.2f} s, shorter than {MIN_TRACK_SECONDS:.0f} s")
        if peak > MAX_PEAK_DB:
            problems.append(f"{name}: peak {peak:.2f} dBFS above {MAX_PEAK_DB} dBFS")
        if step > QUIET and ratio > MAX_SEAM_RATIO:
            problems.append(f"{name}: click at the loop point (step {db(step):.1f} dBFS, "
                            f"{ratio:.1f}x its neighbours)")
        if gap > MAX_GAP_SECONDS:
            problems.append(f"{name}: {gap * 1000:.1f} ms of silence at the loop point")
    if len(levels) > 1:
        spread = max(levels.values()) - min(levels.values())
        print(f"  loudness spread {spread:.2f} dB")
        if spread > MAX_LOUDNESS_SPREAD:
            problems.append(f"music: loudness spread {spread:.2f} dB above {MAX_LOUDNESS_SPREAD} dB")

    print("Music/SoudEffects")
    for name, a in readable(root, "SoudEffects", EFFECTS, problems):
        x = a.samples
        if x.shape[1] == 0:
            problems.append(f"{name}: no samples")
            continue
        peak = db(float(np.max(np.abs(x))))
        first, last = float(np.max(np.abs(x[:, 0]))), float(np.max(np.abs(x[:, -1])))
        print(f"  {name:24s} {a.seconds:6.3f} s  {a.rate} Hz  {a.bits}-bit  {x.shape[0]} ch  "
              f"peak {peak:6.2f} dBFS  loudest 100 ms {burst_loudness(x, a.rate):6.2f} LUFS  "
              f"first {db(first):6.1f} dBFS  last {db(last):6.1f} dBFS")
        check_format(name, a, problems)
        if a.seconds >= MAX_EFFECT_SECONDS:
            problems.append(f"{name}: {a.seconds:.3f} s, not under {MAX_EFFECT_SECONDS} s")
        if peak > MAX_PEAK_DB:
            problems.append(f"{name}: peak {peak:.2f} dBFS above {MAX_PEAK_DB} dBFS")
        if max(first, last) > MAX_EDGE:
            problems.append(f"{name}: starts or ends away from silence (a click)")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(here)),
                    help="asset root holding Music/ (default: this checkout)")
    args = ap.parse_args()
    problems = report(args.root)
    for p in problems:
        print("FAIL " + p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("all sounds within limits")


if __name__ == "__main__":
    main()
