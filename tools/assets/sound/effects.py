"""The one-shot effects of the platform game: the physics' four and the coin."""

import numpy as np

from instruments import HOLLOW
from synth import FS, band_gain, fade_ends, lowpass_gain, phase_of, read_table, spectral

SEED = 4404


def _t(seconds):
    return np.arange(int(seconds * FS)) / FS


def _sweep(f0, f1, seconds, n):
    """Exponential glide from f0 to f1 over `seconds`, then held."""
    t = np.arange(n) / FS
    k = np.clip(t / seconds, 0, 1)
    return f0 * (f1 / f0) ** k


def walk(rng):
    # A soft padded step: a short low knock and a little scuff of grit.
    t = _t(0.13)
    n = len(t)
    knock = np.sin(2 * np.pi * np.cumsum(_sweep(170, 70, 0.03, n)) / FS) * np.exp(-t / 0.022)
    grit = spectral(rng.standard_normal(n), band_gain(500, 2600, 2)) * np.exp(-t / 0.018)
    return knock + 0.45 * grit


def fall(rng):
    # Landing: a heavier thump than a step, a woody knock on top and a puff of dust.
    t = _t(0.32)
    n = len(t)
    thump = np.sin(2 * np.pi * np.cumsum(_sweep(140, 55, 0.07, n)) / FS) * np.exp(-t / 0.06)
    knock = np.sin(2 * np.pi * np.cumsum(_sweep(320, 180, 0.02, n)) / FS) * np.exp(-t / 0.018)
    body = spectral(rng.standard_normal(n), lowpass_gain(900, 2)) * np.exp(-t / 0.03)
    dust_env = np.exp(-np.maximum(t - 0.02, 0) / 0.06) * np.clip((t - 0.01) / 0.02, 0, 1)
    dust = spectral(rng.standard_normal(n), band_gain(1500, 5000, 2)) * dust_env
    return thump + 0.5 * knock + 0.5 * body + 0.1 * dust


def jump(rng):
    # A quick upward "bwip": a hollow tone gliding up, bright at the start.
    t = _t(0.22)
    n = len(t)
    f = _sweep(230, 900, 0.18, n)
    tone = read_table(HOLLOW, phase_of(f, n))
    tone += 0.5 * np.sin(2 * np.pi * phase_of(f * 2, n))
    amp = np.clip(t / 0.006, 0, 1) * np.exp(-t / 0.07)
    whoosh = spectral(rng.standard_normal(n), band_gain(2000, 7000, 1)) * np.exp(-t / 0.03)
    return spectral(tone * amp, lowpass_gain(5000, 2)) + 0.15 * whoosh


def death(rng):
    # The program "crashes": a falling, wobbling tone that breaks into steps.
    t = _t(0.55)
    n = len(t)
    f = _sweep(660, 70, 0.45, n) * (1 + 0.06 * np.sin(2 * np.pi * 13 * t))
    tone = read_table(HOLLOW, phase_of(f, n))
    hold = 12 + (t / t[-1] * 28).astype(int)  # coarser steps as it dies
    idx = (np.arange(n) // hold) * hold
    crushed = tone[np.minimum(idx, n - 1)]
    crushed = spectral(crushed, lowpass_gain(6000, 2))
    amp = np.clip(t / 0.004, 0, 1) * np.exp(-t / 0.3)
    return crushed * amp


def coin(rng):
    # A bright two-note "ding": a short low note, then a fourth up ringing out,
    # with a glassy partial that fades first.
    t = _t(0.36)
    n = len(t)
    f = np.where(t < 0.06, 987.77, 1318.51)
    start = np.where(t < 0.06, 0.0, 0.06)
    age = t - start
    ph = phase_of(f, n)
    tone = np.sin(2 * np.pi * ph) + 0.35 * np.sin(4 * np.pi * ph) + 0.12 * np.sin(6 * np.pi * ph)
    glass = np.sin(2 * np.pi * phase_of(f * 2.76, n)) * np.exp(-age / 0.015)
    amp = np.clip(age / 0.003, 0, 1) * np.where(t < 0.06, np.exp(-age / 0.05),
                                                 np.exp(-age / 0.09))
    sparkle = spectral(rng.standard_normal(n), band_gain(5000, 9000, 2)) * np.exp(-age / 0.01)
    return (tone + 0.3 * glass) * amp + 0.05 * sparkle


# Name, maker, peak level in dBFS, drive. The game plays these at 0.1-0.2
# over music at 0.2, so the thumps are driven into a soft saturation: denser,
# and audible on small speakers, at the same peak.
EFFECTS = [
    ("walk", walk, -1.5, 1.5),
    ("fall", fall, -1.5, 2.5),
    ("death", death, -2.0, 1.5),
    ("jump", jump, -4.5, 1.0),
    ("coin", coin, -6.0, 1.2),
]


def render(maker, peak, drive):
    rng = np.random.default_rng(SEED + sum(map(ord, maker.__name__)))
    x = maker(rng)
    x = np.tanh(drive * x / np.max(np.abs(x)))
    x = fade_ends(x, 0.001, 0.02)
    return x * (10 ** (peak / 20) / np.max(np.abs(x)))
