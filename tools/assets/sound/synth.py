"""Small numpy synthesiser for the game's music and effects.

Everything that shapes a music track works on whole loops: notes that ring
past the end are folded back onto the start, and filters, delays and reverb
are circular, so the last sample leads straight into the first.
"""

import numpy as np

FS = 44100
MP3_FRAME = 1152

_NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb5' -> 82."""
    pc = _NOTE[name[0].upper()]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pc + 12 * (int(rest) + 1)


def hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


# --- envelopes -------------------------------------------------------------


def envelope(n_gate, attack, decay, sustain, release):
    """ADSR with rounded corners; reaches exactly zero at its end."""
    n_rel = max(1, int(release * FS))
    n = n_gate + n_rel
    t = np.arange(n) / FS
    a = max(attack, 1e-4)
    env = np.empty(n)
    rise = t < a
    env[rise] = np.sin(0.5 * np.pi * t[rise] / a) ** 2
    after = ~rise
    if decay > 0:
        env[after] = sustain + (1 - sustain) * np.exp(-(t[after] - a) / decay)
    else:
        env[after] = sustain
    ramp = np.cos(0.5 * np.pi * np.arange(n_rel) / n_rel) ** 2
    env[n_gate:] *= ramp
    return env


def fade_ends(x, fade_in=0.002, fade_out=0.01):
    """Raised-cosine fades so a one-shot starts and stops without a click."""
    x = x.copy()
    ni = max(1, int(fade_in * FS))
    no = max(1, int(fade_out * FS))
    x[:ni] *= np.sin(0.5 * np.pi * np.arange(ni) / ni) ** 2
    x[-no:] *= np.cos(0.5 * np.pi * (np.arange(no) + 1) / no) ** 2
    return x


# --- oscillators -------------------------------------------------------------


def phase_of(freq, n):
    """Running phase in cycles for a constant or per-sample frequency."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return np.cumsum(f) / FS


def wavetable(harmonics, size=4096):
    """One band-limited cycle from (harmonic, amplitude) pairs."""
    t = np.arange(size) / size
    table = np.zeros(size)
    for k, amp in harmonics:
        table += amp * np.sin(2 * np.pi * k * t)
    return table / np.max(np.abs(table))


def read_table(table, phase):
    size = len(table)
    pos = (phase % 1.0) * size
    i0 = pos.astype(np.int64)
    frac = pos - i0
    return table[i0 % size] * (1 - frac) + table[(i0 + 1) % size] * frac


def vibrato(freq, n, rate=5.0, depth_cents=8.0, delay=0.25):
    t = np.arange(n) / FS
    grow = np.clip((t - delay) / 0.4, 0.0, 1.0)
    return freq * 2.0 ** (depth_cents * grow * np.sin(2 * np.pi * rate * t) / 1200.0)


# --- circular filters ------------------------------------------------------


def spectral(x, gain_of_freq):
    """Zero-phase filter over a whole loop: y = IFFT(FFT(x) * gain(f))."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / FS)
    return np.fft.irfft(spectrum * gain_of_freq(f), len(x))


def lowpass_gain(cutoff, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order))


def highpass_gain(cutoff, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-9)) ** (2 * order))


def band_gain(lo, hi, order=2):
    l, h = lowpass_gain(hi, order), highpass_gain(lo, order)
    return lambda f: l(f) * h(f)


def circular_convolve(x, ir):
    n = len(x)
    if len(ir) > n:
        raise ValueError("impulse response longer than the loop")
    return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(ir, n), n)


def reverb_ir(rng, seconds=2.6, predelay=0.02, damping=4000.0, early=6):
    """Decaying noise whose highs die sooner than its lows, plus a few early taps."""
    n = int(seconds * FS)
    t = np.arange(n) / FS
    noise = rng.standard_normal(n)
    low = spectral(noise, lowpass_gain(damping, 1))
    high = noise - low
    rt = seconds / 6.9  # ~60 dB down at the end
    ir = low * np.exp(-t / rt) + high * np.exp(-t / (rt * 0.35))
    ir *= np.sin(0.5 * np.pi * np.clip(t / 0.03, 0, 1)) ** 2  # soft onset
    ir[-256:] *= np.cos(0.5 * np.pi * np.arange(256) / 256) ** 2
    pre = int(predelay * FS)
    out = np.zeros(n + pre)
    out[pre:] = ir / np.sqrt(np.sum(ir**2))
    for k in range(early):
        tap = pre + int(rng.uniform(0.004, 0.045) * FS)
        out[tap] += rng.uniform(0.15, 0.35) * (-1) ** k
    return out


def echo(x, delay_samples, feedback, repeats=6, tone=3000.0):
    """Circular feedback delay, each repeat a little darker."""
    out = np.zeros_like(x)
    tap = x
    for k in range(1, repeats + 1):
        tap = spectral(tap, lowpass_gain(tone, 1))
        out += feedback**k * np.roll(tap, k * delay_samples)
    return out


# --- a loop being rendered -------------------------------------------------


class Loop:
    """A loop of n samples; notes are added at sample offsets and folded back."""

    def __init__(self, n, tail_seconds=8.0):
        self.n = n
        self.buf = np.zeros(n + int(tail_seconds * FS))

    def add(self, start, signal, gain=1.0):
        start %= self.n
        end = start + len(signal)
        if end > len(self.buf):
            raise ValueError("note rings longer than the loop tail")
        self.buf[start:end] += gain * signal

    def folded(self):
        out = self.buf[: self.n].copy()
        tail = self.buf[self.n :]
        k = 0
        while k < len(tail):
            part = tail[k : k + self.n]
            out[: len(part)] += part
            k += self.n
        return out


def pan(mono, position):
    """Constant-power pan, position -1 (left) .. 1 (right) -> (2, n)."""
    angle = (position + 1) * np.pi / 4
    return np.stack([mono * np.cos(angle), mono * np.sin(angle)])


# --- loudness ------------------------------------------------------------------


def _biquad_response(b, a, f):
    z = np.exp(-2j * np.pi * f / FS)
    return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)


def k_weight_gain(f):
    """Magnitude of the two-stage K-weighting filter at 44.1 kHz."""
    # High shelf, +4 dB above about 1.7 kHz.
    g, q, fc = 3.999843853973347, 0.7071752369554196, 1681.974450955533
    k = np.tan(np.pi * fc / FS)
    vh = 10 ** (g / 20)
    vb = vh**0.4996667741545416
    a0 = 1 + k / q + k * k
    b1 = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0]
    a1 = [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    # High pass near 38 Hz.
    q2, fc2 = 0.5003270373238773, 38.13547087602444
    k2 = np.tan(np.pi * fc2 / FS)
    a02 = 1 + k2 / q2 + k2 * k2
    b2 = [1.0, -2.0, 1.0]
    a2 = [1.0, 2 * (k2 * k2 - 1) / a02, (1 - k2 / q2 + k2 * k2) / a02]
    return np.abs(_biquad_response(b1, a1, f) * _biquad_response(b2, a2, f))


def loudness(x):
    """Ungated K-weighted loudness in LUFS of a mono (n,) or stereo (2, n) loop.

    Works in the frequency domain, which treats the signal as periodic -
    exactly what a loop is.
    """
    chans = np.atleast_2d(x)
    total = 0.0
    for ch in chans:
        spectrum = np.fft.rfft(ch)
        f = np.fft.rfftfreq(len(ch), 1.0 / FS)
        w = np.abs(spectrum) ** 2 * k_weight_gain(f) ** 2
        w[1:-1] *= 2  # one-sided spectrum
        total += np.sum(w) / len(ch) ** 2
    return -0.691 + 10 * np.log10(max(total, 1e-20))


def peak_db(x):
    return 20 * np.log10(max(np.max(np.abs(x)), 1e-12))


def soft_limit(x, ceiling):
    """Memoryless soft knee: untouched below 70 % of the ceiling, never above it."""
    knee = 0.7 * ceiling
    y = x.copy()
    over = np.abs(x) > knee
    room = ceiling - knee
    y[over] = np.sign(x[over]) * (knee + room * np.tanh((np.abs(x[over]) - knee) / room))
    return y
