#!/usr/bin/env python3
"""Synthesises the sound library of the program folder (sounds/).

Every sound is made here from sine and square waves and seeded noise, so the
library is ours to ship. The effects are 8-bit mono WAV at 8 kHz (what every
phone plays, and a few KB each); the tune is a type 0 MIDI file. The output
is the same on every run: run it again after a change and commit the files.

    python3 tools/make_sounds/make_sounds.py [OUTPUT_FOLDER]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 8000


def tone(freq_from, freq_to, seconds, shape="sine", volume=0.8):
    """A sweep from freq_from to freq_to with a short attack and a linear fade."""
    count = int(RATE * seconds)
    phase = 0.0
    out = []
    for i in range(count):
        t = i / count
        freq = freq_from + (freq_to - freq_from) * t
        phase += 2 * math.pi * freq / RATE
        if shape == "square":
            value = 1.0 if math.sin(phase) >= 0 else -1.0
        else:
            value = math.sin(phase)
        envelope = min(1.0, i / (RATE * 0.005)) * (1.0 - t)
        out.append(value * envelope * volume)
    return out


def noise(seconds, seed, volume=0.8):
    rng = random.Random(seed)
    count = int(RATE * seconds)
    out = []
    last = 0.0
    for i in range(count):
        # A little low-pass: a thud rather than a hiss.
        last = 0.6 * last + 0.4 * rng.uniform(-1.0, 1.0)
        out.append(last * volume * (1.0 - i / count) ** 2)
    return out


def write_wav(path, samples):
    frames = bytes(max(0, min(255, int(round(128 + 127 * s)))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(frames)


def varlen(value):
    """A MIDI variable-length quantity."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def write_midi(path, notes, ticks_per_beat=96, tempo_us=500000, program=80):
    """notes: (MIDI note or None for a rest, length in ticks)."""
    track = bytearray()
    track += varlen(0) + b"\xff\x51\x03" + struct.pack(">I", tempo_us)[1:]
    track += varlen(0) + bytes([0xC0, program])
    wait = 0
    for note, length in notes:
        if note is None:
            wait += length
            continue
        track += varlen(wait) + bytes([0x90, note, 96])
        track += varlen(length) + bytes([0x80, note, 0])
        wait = 0
    track += varlen(wait) + b"\xff\x2f\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, ticks_per_beat))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "sounds")
    os.makedirs(out, exist_ok=True)
    write_wav(os.path.join(out, "coin.wav"), tone(988, 988, 0.06, "square", 0.5) + tone(1319, 1319, 0.22, "square", 0.5))
    write_wav(os.path.join(out, "hit.wav"), noise(0.18, seed=7))
    write_wav(os.path.join(out, "jump.wav"), tone(300, 900, 0.25, "square", 0.45))
    win = []
    for freq in (523, 659, 784):
        win += tone(freq, freq, 0.12, "square", 0.45)
    write_wav(os.path.join(out, "win.wav"), win + tone(1047, 1047, 0.3, "square", 0.45))
    write_wav(os.path.join(out, "lose.wav"), tone(440, 220, 0.35, "sine", 0.8) + tone(208, 140, 0.35, "sine", 0.8))
    # A short looping tune: C major, eight bars of eighths.
    q = 48
    melody = [60, 64, 67, 64, 65, 69, 72, 69, 67, 64, 60, 64, 62, 67, 71, 67,
              60, 64, 67, 72, 71, 67, 65, 62, 60, 64, 67, 64, 62, 59, 60, None]
    write_midi(os.path.join(out, "tune.mid"), [(n, q) for n in melody])


if __name__ == "__main__":
    main()
