#!/usr/bin/env python3
"""Measures what the game sent to the sound card, as SDL's disk audio driver writes it.

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/mix.raw build/orvik-kart --autoplay --level 1
    tools/sound/measure_mix.py /tmp/mix.raw --format f32 --rate 22050 --channels 2 \
        --section countdown=4.2-7.8 --section racing=8-60

The game logs the format it opened ("Audio: 22050 Hz, 2 channels, 32-bit float"). Prints the
peak, the samples at full scale, the RMS of each section and, with --timeline, the RMS and
zero-crossing rate of every slice; --pitch adds the strongest repeating cycle of each slice
(30-500 Hz), which shows an engine's revs rising with its speed.
"""
import argparse
import array
import math
import sys


def read_samples(path, sample_format, channels, rate, seconds):
    """The first `seconds` of the file (all of it for 0) as mono frames (the mean of the
    channels), full scale = 1.0; the count of samples of any channel at full scale; the peak."""
    typecode = {"s16": "h", "f32": "f"}[sample_format]
    data = array.array(typecode)
    with open(path, "rb") as raw:
        data.frombytes(raw.read())
    if sys.byteorder != "little":
        data.byteswap()
    if seconds > 0:
        del data[int(seconds * rate) * channels:]
    scale = 32768.0 if sample_format == "s16" else 1.0
    full = 32767 if sample_format == "s16" else 1.0
    saturated = sum(1 for s in data if abs(s) >= full)
    peak = max((abs(s) for s in data), default=0) / scale
    mono = [sum(data[i:i + channels]) / (channels * scale)
            for i in range(0, len(data) - channels + 1, channels)]
    return mono, saturated, peak


def decibels(level):
    return 20.0 * math.log10(level) if level > 0 else float("-inf")


def rms(frames):
    return math.sqrt(sum(s * s for s in frames) / len(frames)) if frames else 0.0


def zero_crossings_per_second(frames, rate):
    crossings = sum(1 for a, b in zip(frames, frames[1:]) if (a < 0) != (b < 0))
    return crossings * rate / max(1, len(frames))


def cycles_per_second(frames, rate, low=30.0, high=500.0, span=2048):
    """The shortest period at which the start of `frames` nearly matches itself as well as at
    its best (whole multiples of a cycle match as well), as cycles a second."""
    part = frames[:span]
    shortest, longest = int(rate / high), int(rate / low)
    if len(frames) < span + longest + 1:
        return 0.0
    matches = [0.0] * (longest + 2)
    for lag in range(shortest, longest + 2):
        shifted = frames[lag:lag + span]
        matches[lag] = sum(a * b for a, b in zip(part, shifted))
    best = max(matches)
    if best <= 0:
        return 0.0
    for lag in range(shortest + 1, longest + 1):
        if matches[lag] >= 0.9 * best and matches[lag] >= matches[lag - 1] and matches[lag] >= matches[lag + 1]:
            return rate / lag
    return 0.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("raw")
    parser.add_argument("--format", choices=["s16", "f32"], default="f32")
    parser.add_argument("--rate", type=int, default=22050)
    parser.add_argument("--channels", type=int, default=2)
    parser.add_argument("--section", action="append", default=[],
                        help="NAME=FROM-TO in seconds from the start of the file")
    parser.add_argument("--timeline", type=float, default=0.0,
                        help="print RMS and zero crossings for slices of this many seconds")
    parser.add_argument("--seconds", type=float, default=0.0,
                        help="measure only the first this many seconds")
    parser.add_argument("--pitch", action="store_true",
                        help="with --timeline: also the strongest cycle of each slice")
    parser.add_argument("--from", dest="start", type=float, default=0.0,
                        help="with --timeline: start the slices here, in seconds")
    args = parser.parse_args()

    frames, saturated, peak = read_samples(args.raw, args.format, args.channels, args.rate,
                                           args.seconds)
    print(f"length {len(frames) / args.rate:.1f} s, peak {decibels(peak):.2f} dBFS, "
          f"saturated samples {saturated}, RMS {decibels(rms(frames)):.1f} dBFS")
    for section in args.section:
        name, span = section.split("=")
        start, end = (float(t) for t in span.split("-"))
        part = frames[int(start * args.rate):int(end * args.rate)]
        print(f"{name:>12} {start:6.1f}-{end:6.1f} s  RMS {decibels(rms(part)):6.1f} dBFS  "
              f"peak {decibels(max((abs(s) for s in part), default=0)):6.1f} dBFS")
    if args.timeline > 0:
        step = int(args.timeline * args.rate)
        for at in range(int(args.start * args.rate), len(frames) - step + 1, step):
            part = frames[at:at + step]
            line = (f"{at / args.rate:7.2f} s  RMS {decibels(rms(part)):6.1f} dBFS  "
                    f"zero crossings {zero_crossings_per_second(part, args.rate):7.0f}/s")
            if args.pitch:
                line += f"  cycle {cycles_per_second(frames[at:], args.rate):6.1f} Hz"
            print(line)


if __name__ == "__main__":
    main()
