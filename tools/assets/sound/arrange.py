"""Turns a track description (see menu.py and friends) into a seamless loop."""

import numpy as np

import instruments
import score
from synth import (FS, MP3_FRAME, Loop, circular_convolve, echo, highpass_gain, hz, loudness,
                   lowpass_gain, pan, peak_db, reverb_ir, soft_limit, spectral)

VOICES = {
    "pad": instruments.pad,
    "epiano": instruments.epiano,
    "pluck": instruments.pluck,
    "mallet": instruments.mallet,
    "bell": instruments.bell,
    "bass": instruments.bass,
    "flute": instruments.flute,
    "organ": instruments.organ,
}
DRUMS = {
    "kick": instruments.kick,
    "shaker": instruments.shaker,
    "snap": instruments.snap,
    "tick": instruments.tick,
}

# Beats of a multiple of 72 samples keep every 16th note on a whole sample, and
# 64 of them make a whole number of MP3 frames.
_GRID = 72


def beat_samples(bpm):
    return max(1, round(60.0 * FS / bpm / _GRID)) * _GRID


def active(part, bar):
    bars = part.get("bars")
    if bars is None:
        return True
    return any(lo <= bar < hi for lo, hi in bars)


class Renderer:
    def __init__(self, track):
        self.t = track
        self.spb = beat_samples(track["bpm"])
        self.bar_beats = track.get("beats_per_bar", 4)
        self.beats = self.bar_beats * track["bars"]
        self.n = self.beats * self.spb
        if self.n % MP3_FRAME:
            raise ValueError(f"{track['name']}: loop is not a whole number of MP3 frames")
        self.rng = np.random.default_rng(track["seed"])
        self.chords = score.chords(track["chords"])
        total = sum(c[1] for c in self.chords)
        if abs(total - self.beats) > 1e-9:
            raise ValueError(f"{track['name']}: chords last {total} beats, loop has {self.beats}")

    def at(self, beat, jitter=0.0):
        off = self.rng.normal(0, jitter) if jitter else 0.0
        return int(round(beat * self.spb + off * FS))

    def gate(self, beats):
        return max(1, int(beats * self.spb))

    def play(self, loop, part, beat, beats, pitch, vel=1.0):
        if not active(part, int(beat // self.bar_beats)):
            return
        fn = VOICES[part["voice"]]
        sig = fn(hz(pitch), self.gate(beats * part.get("legato", 1.0)), self.rng,
                 **part.get("args", {}))
        loop.add(self.at(beat, part.get("jitter", 0.004)), sig, vel)

    # Part kinds -------------------------------------------------------------

    def part_pad(self, loop, part):
        prev = None
        lo, hi = part["range"]
        for beat, beats, root, ivs, _ in self.chords:
            pitches = score.lead_voice(prev, root, ivs, lo, hi)
            prev = pitches
            for p in pitches:
                self.play(loop, part, beat, beats, p, 1.0 / len(pitches) ** 0.5)

    def part_bass(self, loop, part):
        lo = part.get("low", 36)
        pattern = list(score.tokens(part["pattern"]))
        for beat, beats, root, ivs, bass_pc in self.chords:
            base = lo + ((bass_pc - lo) % 12)
            b = 0.0
            while b < beats - 1e-9:
                for name, dur in pattern:
                    if b >= beats - 1e-9:
                        break
                    step = {"R": 0, "5": 7, "8": 12, "3": ivs[1] if len(ivs) > 1 else 4}.get(name)
                    if step is not None:
                        pitch = base + step if name != "5" else lo + ((root + 7 - lo) % 12)
                        self.play(loop, part, beat + b, min(dur, beats - b), pitch,
                                  self.rng.uniform(0.85, 1.0))
                    b += dur

    def part_arp(self, loop, part):
        lo, hi = part["range"]
        order = part["order"]
        step = part["step"]
        prev = None
        for beat, beats, root, ivs, _ in self.chords:
            base = score.lead_voice(prev, root, ivs, lo, lo + 12)
            prev = base
            tones = base + [p + 12 for p in base] + [p + 24 for p in base]
            tones = [p for p in tones if p <= hi]
            k = 0
            b = 0.0
            while b < beats - 1e-9:
                idx = order[k % len(order)]
                if idx is not None:
                    accent = part.get("accent", 1.0) if k % len(order) == 0 else 1.0
                    vel = accent * self.rng.uniform(0.75, 1.0)
                    self.play(loop, part, beat + b, part.get("length", step), tones[idx % len(tones)],
                              vel)
                k += 1
                b += step

    def part_line(self, loop, part):
        line = part["score"]
        span = score.length(line)
        if abs(self.beats % span) > 1e-9:
            raise ValueError(f"line of {span} beats does not divide the loop")
        for rep in range(int(round(self.beats / span))):
            for beat, beats, pitch in score.notes(line, rep * span):
                self.play(loop, part, beat, beats, pitch + part.get("transpose", 0),
                          self.rng.uniform(0.85, 1.0))

    def part_drum(self, loop, part):
        pattern = part["hits"].replace(" ", "")
        step = part.get("step", 0.25)
        fn = DRUMS[part["voice"]]
        steps = int(round(self.beats / step))
        for k in range(steps):
            ch = pattern[k % len(pattern)]
            beat = k * step
            if ch == "." or not active(part, int(beat // self.bar_beats)):
                continue
            vel = {"x": 1.0, "o": 0.6, "-": 0.35}[ch] * self.rng.uniform(0.85, 1.0)
            swing = part.get("swing", 0.0) * self.spb * step if k % 2 else 0.0
            loop.add(self.at(beat, 0.002) + int(swing), fn(self.rng, **part.get("args", {})), vel)

    # Whole track ----------------------------------------------------------------

    def stem(self, part, channels):
        """One part, filtered, echoed and panned, before the reverb."""
        loop = Loop(self.n)
        getattr(self, "part_" + part["kind"])(loop, part)
        sig = loop.folded()
        if "lowpass" in part:
            sig = spectral(sig, lowpass_gain(part["lowpass"], part.get("slope", 2)))
        if "breathe" in part:
            # A filter that opens and closes a whole number of times per loop.
            b = part["breathe"]
            dark = spectral(sig, lowpass_gain(b["low"], 2))
            bright = spectral(sig, lowpass_gain(b["high"], 2))
            w = 0.5 - 0.5 * np.cos(2 * np.pi * b["cycles"] * np.arange(self.n) / self.n)
            sig = dark * (1 - w) + bright * w
        if "highpass" in part:
            sig = spectral(sig, highpass_gain(part["highpass"], 2))
        sig *= part["gain"]
        if "echo" in part:
            e = part["echo"]
            sig = sig + echo(sig, int(e["beats"] * self.spb), e["feedback"], e.get("repeats", 6),
                             e.get("tone", 3000.0))
        return pan(sig, part.get("pan", 0.0)) if channels == 2 else sig[None, :]

    def render(self):
        channels = self.t.get("channels", 1)
        rv = self.t["reverb"]
        irs = [reverb_ir(np.random.default_rng(self.t["seed"] + 7 + c), rv["seconds"],
                         rv.get("predelay", 0.02), rv.get("damping", 4000.0))
               for c in range(channels)]
        dry = np.zeros((channels, self.n))
        wet = np.zeros((channels, self.n))
        for index, part in enumerate(self.t["parts"]):
            # Each part draws from its own stream, so editing one leaves the others alone.
            self.rng = np.random.default_rng([self.t["seed"], index])
            stereo = self.stem(part, channels)
            dry += stereo
            wet += stereo * part.get("send", 0.3)
        for c in range(channels):
            dry[c] += rv["mix"] * circular_convolve(wet[c], irs[c])
        mix = dry
        mix = np.stack([spectral(ch, highpass_gain(28.0, 2)) for ch in mix])
        if "air" in self.t:
            # Gentle high shelf: lifts the top without touching the body.
            fc, lift = self.t["air"]["freq"], 10 ** (self.t["air"]["db"] / 20)
            mix = np.stack([spectral(ch, lambda f: 1 + (lift - 1) * f**2 / (f**2 + fc**2))
                            for ch in mix])
        mix = self.master(mix if channels == 2 else mix[0])
        return quiet_start(mix)

    def master(self, mix):
        target = self.t.get("loudness", -18.0)
        ceiling = 10 ** (self.t.get("ceiling", -1.5) / 20)
        raw = mix
        gain = 10 ** ((target - loudness(raw)) / 20)
        # Limiting takes a little loudness; a few rounds settle on the target.
        for _ in range(4):
            mix = soft_limit(raw * gain, ceiling)
            gain *= 10 ** ((target - loudness(mix)) / 20)
        return soft_limit(raw * gain, ceiling)


def quiet_start(x, window=0.005):
    """Turns the loop to begin at its quietest point within the first few ms.

    Rotating a loop keeps it seamless, and the very first play then rises
    out of silence instead of jumping in.
    """
    chans = np.atleast_2d(x)
    n = int(window * FS)
    level = np.abs(chans[:, :n]).max(axis=0)
    return np.roll(x, -int(np.argmin(level)), axis=-1)


def render(track):
    return Renderer(track).render()


def describe(track, signal):
    return (f"{track['name']}: {signal.shape[-1] / FS:.2f} s, peak {peak_db(signal):.2f} dBFS, "
            f"loudness {loudness(signal):.2f} LUFS")
