"""Voices for the tracks. Each takes a frequency and a gate length in samples
and returns the note with its release tail."""

import numpy as np

from synth import (FS, envelope, phase_of, read_table, spectral, band_gain, highpass_gain,
                   lowpass_gain, vibrato, wavetable)

# Warm saw-like table (soft top end) for pads, hollow odd-harmonic table for leads.
SOFT_SAW = wavetable([(k, 1.0 / k * np.exp(-k / 6.0)) for k in range(1, 17)])
HOLLOW = wavetable([(k, 1.0 / k**1.6) for k in range(1, 16, 2)] + [(2, 0.12), (4, 0.05)])
ORGAN = wavetable([(1, 1.0), (2, 0.45), (3, 0.18), (4, 0.12), (6, 0.05)])


def pad(freq, gate, rng, attack=1.2, release=2.5, table=SOFT_SAW, detune=7.0):
    env = envelope(gate, attack, 1.5, 0.8, release)
    n = len(env)
    out = np.zeros(n)
    for cents in (-detune, 0.0, detune):
        f = freq * 2 ** (cents / 1200)
        # Slow, different drift per voice keeps the chorus alive.
        drift = 1 + 0.0015 * np.sin(2 * np.pi * rng.uniform(0.1, 0.3) * np.arange(n) / FS
                                    + rng.uniform(0, 2 * np.pi))
        out += read_table(table, phase_of(f * drift, n) + rng.uniform())
    return out * env / 3


def epiano(freq, gate, rng, release=0.6, brightness=1.0):
    n = gate + int(release * FS)
    t = np.arange(n) / FS
    amp = np.exp(-t / (1.4 * (261.6 / freq) ** 0.3))
    index = brightness * (1.2 * np.exp(-t / 0.35) + 0.2)
    carrier = np.sin(2 * np.pi * freq * t + index * np.sin(2 * np.pi * freq * t))
    tine = 0.12 * brightness * np.sin(2 * np.pi * 14.0 * freq * t) * np.exp(-t / 0.04)
    env = envelope(gate, 0.004, 0.0, 1.0, release)
    return (carrier + tine) * amp * env


def pluck(freq, gate, rng, decay=0.45, harmonics=10, release=0.08):
    n = gate + int(release * FS)
    t = np.arange(n) / FS
    out = np.zeros(n)
    for k in range(1, harmonics + 1):
        if k * freq > 16000:
            break
        amp = 1.0 / k**1.3
        out += amp * np.sin(2 * np.pi * k * freq * t + rng.uniform(0, 0.3)) * np.exp(
            -t * (1.0 / decay) * (0.6 + 0.4 * k))
    return out * envelope(gate, 0.002, 0.0, 1.0, release)


def mallet(freq, gate, rng, decay=0.6, release=0.1):
    """Marimba-like: fundamental, a bright 4th partial and a faint 10th."""
    n = gate + int(release * FS)
    t = np.arange(n) / FS
    out = np.sin(2 * np.pi * freq * t) * np.exp(-t / decay)
    if 4 * freq < 16000:
        out += 0.3 * np.sin(2 * np.pi * 3.93 * freq * t) * np.exp(-t / (decay * 0.22))
    if 10 * freq < 16000:
        out += 0.08 * np.sin(2 * np.pi * 9.2 * freq * t) * np.exp(-t / (decay * 0.06))
    return out * envelope(gate, 0.0015, 0.0, 1.0, release)


def bell(freq, gate, rng, decay=1.8, release=0.4):
    n = gate + int(release * FS)
    t = np.arange(n) / FS
    partials = [(1.0, 1.0, 1.0), (2.0, 0.35, 0.6), (3.01, 0.15, 0.35), (4.17, 0.08, 0.2)]
    out = np.zeros(n)
    for ratio, amp, life in partials:
        if ratio * freq < 16000:
            out += amp * np.sin(2 * np.pi * ratio * freq * t) * np.exp(-t / (decay * life))
    return out * envelope(gate, 0.003, 0.0, 1.0, release)


def bass(freq, gate, rng, release=0.15, warmth=0.35):
    n = gate + int(release * FS)
    t = np.arange(n) / FS
    ph = 2 * np.pi * freq * t
    out = np.sin(ph) + warmth * np.sin(2 * ph) * np.exp(-t / 0.3) + 0.1 * np.sin(3 * ph) * np.exp(
        -t / 0.15)
    return out * envelope(gate, 0.012, 0.8, 0.7, release)


def flute(freq, gate, rng, attack=0.08, release=0.35, table=HOLLOW, breath=0.05):
    env = envelope(gate, attack, 0.6, 0.85, release)
    n = len(env)
    f = vibrato(freq, n, rate=rng.uniform(4.6, 5.4), depth_cents=10.0)
    tone = read_table(table, phase_of(f, n))
    air = spectral(rng.standard_normal(n), band_gain(freq * 1.5, freq * 5, 1)) * breath
    return (tone + air) * env


def organ(freq, gate, rng, attack=0.03, release=0.3):
    env = envelope(gate, attack, 0.4, 0.9, release)
    n = len(env)
    return read_table(ORGAN, phase_of(vibrato(freq, n, rate=5.5, depth_cents=5.0), n)) * env


# --- drums (no pitch argument) ----------------------------------------------


def kick(rng, punch=1.0):
    n = int(0.35 * FS)
    t = np.arange(n) / FS
    f = 52 + 80 * np.exp(-t / 0.03)
    body = np.sin(2 * np.pi * np.cumsum(f) / FS) * np.exp(-t / 0.12)
    click = spectral(rng.standard_normal(n), band_gain(800, 4000, 1)) * np.exp(-t / 0.004) * 0.15
    return (body + punch * click) * envelope(n - 400, 0.0008, 0.0, 1.0, 400 / FS)


def shaker(rng, length=0.07, bright=7000.0):
    n = int((length + 0.02) * FS)
    t = np.arange(n) / FS
    noise = spectral(rng.standard_normal(n), band_gain(bright * 0.6, bright * 1.8, 2))
    env = np.sin(np.pi * np.clip(t / length, 0, 1)) ** 2 * np.exp(-t / (length * 0.5))
    return noise * env


def snap(rng, tone=1800.0):
    """Soft clap-like snare: a few noise bursts then a short tail."""
    n = int(0.25 * FS)
    t = np.arange(n) / FS
    noise = spectral(rng.standard_normal(n), band_gain(tone * 0.6, tone * 3, 1))
    env = np.exp(-t / 0.06)
    for k, off in enumerate((0.0, 0.008, 0.017)):
        env += 0.6 * np.exp(-np.maximum(t - off, 0) / 0.004) * (t >= off)
    body = 0.3 * np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.04)
    out = noise * env * 0.5 + body
    return out * envelope(n - 600, 0.0005, 0.0, 1.0, 600 / FS)


def tick(rng, tone=5000.0):
    n = int(0.04 * FS)
    t = np.arange(n) / FS
    noise = spectral(rng.standard_normal(n), band_gain(tone * 0.7, tone * 1.5, 2))
    return noise * np.exp(-t / 0.012) * envelope(n - 200, 0.001, 0.0, 1.0, 200 / FS)
