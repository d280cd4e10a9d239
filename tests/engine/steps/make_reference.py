#!/usr/bin/env python3
"""Writes the .inc files beside this file: the fixtures of the block routine's steps
(block.inc, unit_chain.cpp), of the pitch shifter (shifter.inc, unit_shifter.cpp), of the
followers (followers.inc, unit_followers.cpp), of the detector's frequency weighting and of
whole analyses (detector.inc, unit_detector.cpp) and of the warmth computation (warmth.inc,
unit_warmth.cpp), with the values the behaviour's own formulas give them, evaluated here step
by step and independently of the engine's code.

Arithmetic: Python's floats are IEEE doubles, so a double step is written as it stands. A
single-precision step is the double result rounded to float (f32); for +, -, * and / of
floats that equals the correctly rounded float result, since a double carries more than twice
a float's digits. Sine, cosine, tangent and power come from mpmath at 300 bits, rounded once;
the engine's own functions may be one unit in the last place away, so fixtures that use them
carry a tolerance of two units in the outputs.

Command: python3 tests/engine/steps/make_reference.py
"""
import contextlib
import math
import os
import struct

import mpmath

mpmath.mp.prec = 300


def f32(x):
    """The float nearest the double x."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def f32_of_mpf(v):
    with mpmath.workprec(24):
        return float(+v)


def in_double(function):
    """The function at 300 bits on double arguments, rounded once to a double."""
    return lambda *args: float(function(*(mpmath.mpf(a) for a in args)))


sin, cos, exp = in_double(mpmath.sin), in_double(mpmath.cos), in_double(mpmath.exp)
atan, tanh, power = in_double(mpmath.atan), in_double(mpmath.tanh), in_double(mpmath.power)


def tanh32(x):
    return f32_of_mpf(mpmath.tanh(mpmath.mpf(x)))


def pow32(x, y):
    return f32_of_mpf(mpmath.power(mpmath.mpf(x), mpmath.mpf(y)))


# The fixtures' rings, the same formulas as in the tests: every slot differs from its
# neighbours, so any read position shows in the value read.
RING = 8192


def left_pattern(i):
    return ((i * 37) % 101 - 50) / 64.0


def right_pattern(i):
    return ((i * 53) % 97 - 48) / 128.0


# The pitch shifter, one call.
N = 1024.0
B = 256.0
C = 0.038196601125010526
TWO_PI = 6.283185307179586
PHI = 1.618033988749895


class Shifter:
    def __init__(self, delay, write_index, left=None, right=None):
        self.delay = delay
        self.index = write_index
        self.left = left if left is not None else [left_pattern(i) for i in range(RING)]
        self.right = right if right is not None else [right_pattern(i) for i in range(RING)]

    def read(self, ring, pos):
        p = pos
        while p < 0:
            p = p + RING
        i = int(p) & (RING - 1)
        frac = f32(p - math.floor(p))
        here = ring[i]
        return f32(here + f32(frac * f32(ring[(i + 1) & (RING - 1)] - here)))

    def shift(self, r, g_control, wf):
        if r >= 2 or r != r:
            r = 2.0
        elif r <= 0.5:
            r = 0.5
        step = 1 - r
        d = self.delay + step
        if d >= N:
            d = (d - N) + C
        if d < 0:
            d = (d + N) - C
        self.delay = d
        d2 = N * 0.5 + d
        if d2 >= N:
            d2 = d2 - N
        p1 = d / N
        p2 = d2 / N
        w1 = (1 - cos(p1 * TWO_PI)) * 0.5
        w2 = 1 - w1
        g = (g_control * g_control) / (g_control * g_control + 1)
        m1 = ((((4 * p1) * (1 - p1)) * (8.333333333333334 * sin(PHI * (p1 * TWO_PI)))) * g) * wf
        m2 = ((((4 * p2) * (1 - p2)) * (8.333333333333334 * sin(PHI * (p2 * TWO_PI)))) * g) * wf
        base = float(self.index) - B
        pos1 = ((base - d) - m1) - 1
        pos2 = ((base - d2) - m2) - 1
        left = f32(self.read(self.left, pos1) * w1 + self.read(self.left, pos2) * w2)
        right = f32(self.read(self.right, pos1) * w1 + self.read(self.right, pos2) * w2)
        u = 2 * abs(r - 1)
        if u > 1:
            u = 1.0
        dr = ((((u * 116) * u - 0.00375) * 100) / 20) / 580
        k = 1 / (dr * (0.15 * dr) + 1) if dr > 0 else 1.0
        return f32(left * k), f32(right * k)


# The block routine on a block shorter than the hop, so that no analysis runs: the record's
# fields stay as the fixture sets them, but for those the per-sample steps move.
WRITE_INDEX = 3000


def block(case):
    retune, w, gain_param = f32(case["retune"]), f32(case["warmth"]), f32(case["gain"])
    k = f32(0.25) if retune < f32(0.03) else f32(1.0 / f32(f32(retune * 2400.0) + 8.0))
    gain = pow32(10.0, f32(f32(f32(gain_param - 0.5) * 24.0) / 20.0))
    mix, target, ratio = f32(case["mix"]), f32(case["target"]), f32(case["ratio"])
    warmth_target, drive = f32(case["warmthTarget"]), f32(case["drive"])
    warp = f32(case["warp"])
    shifter = Shifter(case["delay"], WRITE_INDEX)
    out_l, out_r = [], []
    for x_l, x_r in zip(case["inL"], case["inR"]):
        l, r = f32(x_l), f32(x_r)
        shifter.left[shifter.index] = l
        shifter.right[shifter.index] = r
        shifter.index = (shifter.index + 1) & (RING - 1)
        ratio = f32(f32(f32(target - ratio) * k) + ratio)
        v = 1.0 if case["voiced"] else 0.0
        c = f32(0.02) if v > mix else f32(0.004)
        mix = f32(f32(f32(v - mix) * c) + mix)
        drive = f32(f32(f32(warmth_target - drive) * f32(0.01)) + drive)
        if not (mix < f32(0.001) and abs(f32(ratio - 1.0)) < f32(0.002)):
            s_l, s_r = shifter.shift(ratio, warp, w)
            u = f32(1.0 - mix)
            l = f32(f32(l * u) + f32(s_l * mix))
            r = f32(f32(r * u) + f32(s_r * mix))
        if w > f32(0.01):
            wd = drive
            a = f32(1.5 * wd + 1.0)
            b = f32(f32(f32(0.6) * w) + 1.0)
            q = wd * 0.2

            def saturated(x):
                cubic = f32((x * q) * abs(x))
                linear = f32(f32(x * a) * b)
                return tanh32(f32(cubic + linear))

            s_l, s_r = saturated(l), saturated(r)
            m = f32(f32(0.7) * w)
            l = f32(f32(l * f32(1.0 - m)) + f32(s_l * m))
            r = f32(f32(r * f32(1.0 - m)) + f32(s_r * m))
        out_l.append(f32(l * gain))
        out_r.append(f32(r * gain))
    return out_l, out_r, mix, drive, ratio, shifter.delay


def hexdouble(x):
    """x as a C++ hexadecimal literal, exact."""
    if x == 0:
        return "-0.0" if math.copysign(1, x) < 0 else "0.0"
    mantissa, exponent = float.hex(x).split("p")
    return mantissa.rstrip("0").rstrip(".") + "p" + exponent


def hexfloat(x):
    return hexdouble(x) + "f"


def floats(values):
    return "{" + ", ".join(hexfloat(v) for v in values) + "}"


# Fixture defaults: no shifting (mix 0, ratio 1), no saturation (warmth 0), gain 0 dB.
BASE = dict(retune=0.15, warmth=0.0, gain=0.5, voiced=False, mix=0.0, target=1.0, ratio=1.0,
            warmthTarget=0.0, drive=0.0, warp=0.5, delay=100.0,
            inL=[0.25], inR=[-0.125])
FOUR_L = [0.5, -0.7, 0.05, -0.95]
FOUR_R = [-0.3, 0.8, -0.02, 0.6]


def case(name, tolerance=0, **fields):
    c = dict(BASE)
    c.update(fields)
    c["name"] = name
    c["tolerance"] = tolerance
    return c


SKIP_CASES = [
    case("mix 0, ratio 1: skipped"),
    case("mix 0.5, ratio 1: shifted, though in tune", 2, mix=0.5),
    case("mix 0, ratio 1.005: shifted", target=1.005, ratio=1.005),
    case("mix 0, ratio 1.0019: skipped", target=1.0019, ratio=1.0019),
    case("mix 0, ratio 0.9979: shifted", target=0.9979, ratio=0.9979),
    case("mix 0, ratio 1.0021: shifted", target=1.0021, ratio=1.0021),
    case("mix 0.001 falls below 0.001 in the step: skipped", mix=0.001),
    case("mix 0.00101 stays above 0.001 in the step: shifted", 2, mix=0.00101),
    case("voice found, mix 0 rises in the step: shifted", 2, voiced=True),
    case("ratio 1.0025 comes within 0.002 in the step: skipped", retune=0.02, target=1.0, ratio=1.0025),
    case("ratio 1.0015 leaves 0.002 in the step: shifted", retune=0.02, target=1.01, ratio=1.0015),
]

EIGHT_L = [0.25, -0.5, 0.125, 0.75, -0.25, 0.0, 0.5, -0.75]
EIGHT_R = [-0.125, 0.25, 0.5, -0.375, 0.0625, 0.3, -0.6, 0.1]

SMOOTHING_CASES = [
    case("voice found: the mix rises from 0 by 0.02 of the gap", 2, voiced=True, inL=EIGHT_L, inR=EIGHT_R),
    case("voice found: the mix rises from 0.5", 2, voiced=True, mix=0.5, inL=EIGHT_L, inR=EIGHT_R),
    case("no voice: the mix falls from 1 by 0.004 of the gap", 2, mix=1.0, inL=EIGHT_L, inR=EIGHT_R),
    case("no voice: the mix falls from 0.3", 2, mix=0.3, inL=EIGHT_L, inR=EIGHT_R),
    case("the warmth drive rises by 0.01 of the gap", warmthTarget=0.4, inL=EIGHT_L, inR=EIGHT_R),
    case("the warmth drive falls by 0.01 of the gap", warmthTarget=0.1, drive=0.9, inL=EIGHT_L, inR=EIGHT_R),
]

SATURATION_CASES = [
    case("warmth 0.01: no saturation", warmth=0.01, drive=0.8, warmthTarget=0.8, inL=FOUR_L, inR=FOUR_R),
    case("warmth 0.02: saturation, linear term only at drive 0", 2, warmth=0.02, inL=FOUR_L, inR=FOUR_R),
    case("warmth 0.65, drive 0.8: cubic and linear terms", 2, warmth=0.65, drive=0.8, warmthTarget=0.8,
         inL=FOUR_L, inR=FOUR_R),
    case("warmth 1, drive stepping towards 0.5", 2, warmth=1.0, drive=0.1, warmthTarget=0.5,
         inL=FOUR_L, inR=FOUR_R),
    case("warmth 0.3, loud, drive 1", 2, warmth=0.3, drive=1.0, warmthTarget=1.0,
         inL=[0.99, -0.99, 0.4, -0.2], inR=[-0.6, 0.6, 0.9, -0.9]),
    case("gain +6 dB after the saturation", 2, warmth=0.65, drive=0.8, warmthTarget=0.8, gain=0.75,
         inL=FOUR_L, inR=FOUR_R),
    case("gain -9 dB without saturation", 2, gain=0.125, inL=FOUR_L, inR=FOUR_R),
]

# Every step at once: the ratio moving (retune 0.02: a quarter of the gap per sample), the
# mix rising, the drive moving, a warp, the saturation and a gain.
WHOLE_CASES = [
    case("every step", 2, retune=0.02, warmth=0.65, gain=0.75, voiced=True, mix=0.6, target=1.1,
         ratio=1.05, warmthTarget=0.3, drive=0.2, warp=0.8, delay=300.0,
         inL=[0.3, -0.45, 0.6, -0.2, 0.05, 0.7], inR=[-0.25, 0.4, -0.55, 0.15, 0.0, -0.65]),
    case("every step, the ratio falling through the window's edge", 2, retune=0.02, warmth=1.0, gain=0.4,
         voiced=True, mix=0.9, target=0.7, ratio=0.75, warmthTarget=0.6, drive=0.65, warp=-1.7,
         delay=1023.5, inL=[0.3, -0.45, 0.6, -0.2, 0.05, 0.7], inR=[-0.25, 0.4, -0.55, 0.15, 0.0, -0.65]),
]


def chain_table(name, cases):
    print(f"const ChainCase {name}[] = {{")
    for c in cases:
        out_l, out_r, mix, drive, ratio, delay = block(c)
        n = len(c["inL"])
        print(f'    {{"{c["name"]}",')
        print(f'     {hexfloat(f32(c["retune"]))}, {hexfloat(f32(c["warmth"]))}, {hexfloat(f32(c["gain"]))}, '
              f'{"true" if c["voiced"] else "false"}, {hexfloat(f32(c["mix"]))}, {hexfloat(f32(c["target"]))}, '
              f'{hexfloat(f32(c["ratio"]))}, {hexfloat(f32(c["warmthTarget"]))}, {hexfloat(f32(c["drive"]))}, '
              f'{hexfloat(f32(c["warp"]))}, {hexdouble(c["delay"])}, {n},')
        print(f'     {floats([f32(x) for x in c["inL"]])}, {floats([f32(x) for x in c["inR"]])},')
        print(f"     {floats(out_l)}, {floats(out_r)},")
        print(f"     {hexfloat(mix)}, {hexfloat(drive)}, {hexfloat(ratio)}, {hexdouble(delay)}, {c['tolerance']}}},")
    print("};")
    print()


# An in-tune voice (ratio 1) followed by near silence: while the mix lasts, every sample is
# the blend of the dry input and the input 768 samples before (a fresh shifter at ratio 1 with
# no warp returns each sample 768 calls later); then every sample is dry. The input is an
# impulse every 100 samples, 0.02 high: the block's RMS is 0.002, below the detector's silence
# gate, so every analysis (the 128th sample and every 128th after) finds no voice.
HELD_FRAMES = 2800
HELD_SPACING = 100
HELD_HEIGHT = f32(0.02)
HELD_DELAY = 768


def held_voice():
    inputs = [HELD_HEIGHT if i % HELD_SPACING == 0 else 0.0 for i in range(HELD_FRAMES)]
    voiced, mix, outputs, last_shifted = True, 1.0, [], -1
    for i in range(HELD_FRAMES):
        if i % 128 == 127:
            voiced = False
        v = 1.0 if voiced else 0.0
        c = f32(0.02) if v > mix else f32(0.004)
        mix = f32(f32(f32(v - mix) * c) + mix)
        x = inputs[i]
        if not (mix < f32(0.001) and abs(f32(1.0 - 1.0)) < f32(0.002)):
            delayed = inputs[i - HELD_DELAY] if i >= HELD_DELAY else 0.0
            x = f32(f32(x * f32(1.0 - mix)) + f32(delayed * mix))
            last_shifted = i
        outputs.append(x)
    print("constexpr int heldFrames = %d;" % HELD_FRAMES)
    print("constexpr int heldSpacing = %d;" % HELD_SPACING)
    print("constexpr float heldHeight = %s;" % hexfloat(HELD_HEIGHT))
    print("constexpr int heldLastShifted = %d;" % last_shifted)
    print("// Every sample of the output that is not 0.")
    print("const HeldSample heldOutput[] = {")
    for i, y in enumerate(outputs):
        if y != 0:
            print(f"    {{{i}, {hexfloat(y)}}},")
    print("};")
    print()


# The shifter's crossfade: with no warp, a left ring of ones where tap 1 reads and zeros where
# tap 2 reads gives w1; the right ring the other way round gives w2.
CROSSFADE_DELAYS = [0.0, 1.0, 100.0, 128.0, 256.0, 300.5, 384.0, 511.0, 512.0, 640.0, 768.0, 900.0,
                    1023.5]
SHIFT_INDEX = 4000


def crossfade_table():
    print("const CrossfadeCase crossfadeCases[] = {")
    for d in CROSSFADE_DELAYS:
        p1 = d / N
        w1 = (1 - cos(p1 * TWO_PI)) * 0.5
        print(f"    {{{hexdouble(d)}, {hexfloat(f32(w1))}, {hexfloat(f32(1 - w1))}}},")
    print("};")
    print()


# Each tap's warp: rings that rise (left) and fall (right) by whole units per slot show the
# read positions in the values read. At delay 0 tap 2 alone sounds (its phase 1/2), at 512
# tap 1 alone.
def ramp_left(i):
    return float(i - (SHIFT_INDEX - 800))


def ramp_right(i):
    return float((SHIFT_INDEX - 800) - i) * 0.5


WARP_CASES = [
    # delay, ratio, warp control, warmth
    (0.0, 1.0, 1.0, 1.0),
    (512.0, 1.0, 1.0, 1.0),
    (0.0, 1.0, 0.0, 1.0),
    (512.0, 1.0, 0.5, 0.65),
    (300.25, 1.0, 0.8, 0.65),
    (700.75, 1.0, -2.0, 1.0),
    (150.0, 1.0, 3.0, 0.3),
    (1000.0, 1.0, 0.2, 1.0),
    (860.0, 1.0, 1.5, 0.0),
    (420.0, 1.25, 0.9, 0.8),
    (64.0, 0.8, -0.6, 1.0),
]


def warp_table():
    print("const WarpCase warpCases[] = {")
    for d, r, g, wf in WARP_CASES:
        s = Shifter(d, SHIFT_INDEX, [ramp_left(i) for i in range(RING)], [ramp_right(i) for i in range(RING)])
        left, right = s.shift(r, g, wf)
        print(f"    {{{hexdouble(d)}, {hexdouble(r)}, {hexdouble(g)}, {hexdouble(wf)}, "
              f"{hexfloat(left)}, {hexfloat(right)}, {hexdouble(s.delay)}}},")
    print("};")


# The followers over a fixed input, at two rates: a loud burst (the right channel often the
# louder), a quiet stretch under the decaying envelope, silence, then a faint constant. Every
# input is a multiple of 1/32, so the test forms the same floats.
def follower_input(n):
    if n < 150:
        return (8 + (n * 7) % 5) / 16.0, -(4 + (n * 3) % 11) / 16.0
    if n < 400:
        return (n % 4) / 16.0, 3 / 16.0
    if n < 700:
        return 0.0, 0.0
    return 1 / 16.0, -1 / 32.0


FOLLOWER_RATES = [48000.0, 44100.0]
FOLLOWER_CHECKPOINTS = [1, 96, 150, 192, 288, 400, 480, 576, 700, 1000]


class Followers:
    def __init__(self, r):
        self.peak_decay = exp(-1.0 / (1.5 * r))
        self.attack = exp(-1.0 / (0.001 * r))
        self.release = exp(-1.0 / (0.06 * r))
        self.fast_coeff = 1.0 - exp(-1.0 / (0.005 * r))
        self.transient_decay = exp(-1.0 / (0.5 * r))
        self.smooth = 1.0 - exp(-1.0 / (0.004 * r))
        self.decimation = max(1, int(0.002 * r))
        self.envelope, self.level, self.fast = 0.001, 0.0, 0.0
        self.history = [0.0] * 4
        self.norm, self.transient, self.transient_level, self.counter = 0.02, 0.0, 0.0, 0

    def update(self, left, right):
        l, r = abs(f32(left)), abs(f32(right))
        p = r if r > l else l
        if not (0 <= p < f32(1000000.0)):
            p = 0.0
        e = self.envelope * self.peak_decay
        if not (e > p):
            e = p
        if 0.001 > e:
            e = 0.001
        self.envelope = e
        x = p / self.envelope
        if not (x < 1):
            x = 1.0
        c = self.attack if x > self.level else self.release
        self.level = (1 - c) * x + c * self.level
        self.fast = (x - self.fast) * self.fast_coeff + self.fast
        self.counter += 1
        if self.counter >= self.decimation:
            self.counter = 0
            h0, h1, h2, h3 = self.history
            f = self.fast
            delta = (((f - 4 * h0) + 6 * h1) - 4 * h2) + h3
            self.history = [f, h0, h1, h2]
            t = self.norm * self.transient_decay
            if not (t > abs(delta)):
                t = abs(delta)
            if 0.02 > t:
                t = 0.02
            self.norm = t
            q = delta / self.norm
            self.transient = (q if q > -1 else -1.0) if q < 1 else 1.0
        self.transient_level = (self.transient - self.transient_level) * self.smooth + self.transient_level


def follower_table():
    print("const FollowerCheckpoint followerCheckpoints[] = {")
    for rate in FOLLOWER_RATES:
        s = Followers(rate)
        done = 0
        for at in FOLLOWER_CHECKPOINTS:
            while done < at:
                s.update(*follower_input(done))
                done += 1
            values = [s.envelope, s.level, s.fast, s.norm, s.transient, s.transient_level] + s.history
            print(f"    {{{hexdouble(rate)}, {at}, {s.counter}, {{{', '.join(hexdouble(v) for v in values)}}}}},")
    print("};")
    print()


# The detector. First its frequency weighting on a constant ring, where every normalized value
# is 1 before it: the weighted value is the factor itself, rounded to single precision.
WEIGHT_LAGS = {48000.0: [43, 44, 60, 100, 139, 200, 279, 300, 418, 558, 600, 737, 738],
               44100.0: [40, 41, 77, 128, 256, 384, 513, 600, 677, 678]}
DETECTOR_PI = 3.141592653589793


def lag_weight(rate, lag):
    fr = f32(f32(rate) / f32(float(lag)))
    sc = sin((fr / 172) * DETECTOR_PI) * cos((fr / 86) * DETECTOR_PI)
    return f32((1 - (sc * 0.08)) * 1.0)


# Then whole analyses of rings that hold a triangle wave of period 211 samples (227.5 Hz at
# 48 kHz) and a hashed noise at four levels: every step from the difference function to the
# refinement, so that the chosen lag's value, the confidence and the refined lag all show.
# Every sample is a multiple of 2**-16, so the test forms the same floats.
def detector_noise(n):
    h = (n * 2654435761) & 0xFFFFFFFF
    h ^= h >> 13
    h = (h * 1274126177) & 0xFFFFFFFF
    return ((h >> 8) % 257) - 128


def detector_ring(n, noise_level):
    return f32((abs((n % 211) * 2 - 211) - 105) / 128.0 + detector_noise(n) * noise_level / 65536.0)


def detect(ring, rate):
    """detectPitch on a ring whose newest sample is its last slot."""
    rate = f32(rate)
    x = lambda i: ring[i & 4095]
    longest = min(int(f32(rate / f32(65.0))), 1023)
    shortest = max(2, int(f32(rate / f32(1100.0))))
    d, dn = [0.0] * (longest + 1), [0.0] * (longest + 1)
    for tau in range(1, longest + 1):
        total = 0.0
        for k in range(512):
            diff = f32(x(-1 - 2 * k) - x(-1 - 2 * k - tau))
            total += f32(diff * diff)
        d[tau] = f32(2 * total)
    running = 0.0
    for tau in range(1, longest + 1):
        running += d[tau]
        dn[tau] = f32(f32(float(tau) * d[tau]) / f32(running)) if running > 1e-9 else 1.0
    for tau in range(shortest, longest + 1):
        fr = f32(rate / f32(float(tau)))
        dn[tau] = f32((1 - (sin((fr / 172) * DETECTOR_PI) * cos((fr / 86) * DETECTOR_PI)) * 0.08) * dn[tau])
    lag = None
    for tau in range(shortest, longest + 1):
        if dn[tau] < f32(0.15):
            while tau < longest and dn[tau + 1] < dn[tau]:
                tau += 1
            lag = tau
            break
    if lag is None:
        best = 1e9
        for tau in range(shortest, longest + 1):
            if dn[tau] < best:
                best, lag = dn[tau], tau
    if lag is None:
        return 0.0, 0.0
    cf = f32(1 - dn[lag])
    if cf >= 1:
        confidence = 1.0
    elif cf > 0:
        confidence = cf
        if cf < f32(0.4):
            return 0.0, confidence
    else:
        return 0.0, 0.0
    assert lag < longest, "the refinement at the longest lag is the engine's own choice"
    a, b, c = dn[lag - 1], dn[lag], dn[lag + 1]
    den = f32(f32(a - f32(b + b)) + c)
    shift = f32(f32(f32(a - c) * 0.5) / den) if abs(den) > f32(1e-6) else 0.0
    t = f32(float(lag) + shift)
    return (f32(rate / t), confidence) if t > 0 else (0.0, confidence)


DETECTION_CASES = [(0, 48000.0), (200, 48000.0), (500, 48000.0), (600, 48000.0), (300, 44100.0)]


def detection_table():
    print("const DetectionCase detectionCases[] = {")
    for level, rate in DETECTION_CASES:
        frequency, confidence = detect([detector_ring(n, level) for n in range(4096)], rate)
        print(f"    {{{level}, {hexfloat(rate)}, {hexfloat(frequency)}, {hexfloat(confidence)}}},")
    print("};")
    print()


def weighting_table():
    print("const WeightCase weightCases[] = {")
    for rate, lags in WEIGHT_LAGS.items():
        for lag in lags:
            print(f"    {{{hexfloat(rate)}, {lag}, {hexfloat(lag_weight(rate, lag))}}},")
    print("};")
    print()
    # The smallest factor over each rate's search lags: the lag the global minimum takes.
    print("const WeightMinimum weightMinima[] = {")
    for rate in WEIGHT_LAGS:
        lo, hi = max(2, int(f32(f32(rate) / f32(1100.0)))), min(int(f32(f32(rate) / f32(65.0))), 1023)
        best_lag = min(range(lo, hi + 1), key=lambda t: (lag_weight(rate, t), t))
        print(f"    {{{hexfloat(rate)}, {best_lag}, {hexfloat(f32(1.0 - lag_weight(rate, best_lag)))}}},")
    print("};")
    print()


# The warmth computation in double, each formula grouped as written.
WARMTH_PI = 3.141592653589793
WARMTH_PHI = 1.618033988749895


def is_prime(n):
    return n > 1 and all(n % d for d in range(2, int(n ** 0.5) + 1))


def warmth(f, c, wf, sample_rate, input_level, transient_level):
    z = (atan(0.00076 * f) * 13 + atan((f / 7500) * (f / 7500)) * 3.5) / 24
    q = c / 100
    omega = (f / sample_rate) * TWO_PI
    q3, omega3 = power(q, 3), power(omega, 3)
    y = ((z * z) * 162.51651148859455) * 0.01
    a = (((1 / (abs(c) * 0.05 + 1)) * omega) * q3 + (y - q3 * (omega / 6))) * 0.13113548180315895
    b = ((omega3 * 0.01 - q * q) + (y - (omega / 6) * q)) * 0.0529177
    t = (sin(WARMTH_PI * (a * 0.1)) * cos(min(1 / (abs(b * 0.1) + 0.1), 5) * 5.0832036923152595)) * 0.25
    bin_ = int((f / (sample_rate * 0.5)) * 512)
    bin_ = min(max(bin_, 0), 512)
    p = (sin((f / 172) * WARMTH_PI) * cos(WARMTH_PI * (f / 86))) * 0.35 if is_prime(bin_) else 0.0
    v = power(max(0.6 * input_level, abs(c) / 100, 0.0001), 1.5)
    h = ((transient_level + tanh(a - b)) * 0.25) * 0.25
    g = (0.5 * a + 0.5 * b) / (abs(a * 0.1) + 0.04)
    s1 = ((a * 0.35 + b * 0.35) + t * 0.3) * (p + 1)
    s2 = ((v * 26.666666666666668) * 0.035) * 0.3 + h
    s3 = (((0.15 / (g * g + 1)) * 0.3 + (cos(WARMTH_PHI * omega) * 0.15) * 0.25)
          + ((sin((omega + omega) + 0.8224670334241132) * 0.2) / (abs(g) + 1)) * 0.25)
    r = ((s1 + s2) + s3) * wf
    m = max(0.7 * input_level, abs(q))
    dm = ((((116 * m) * m - 0.00375) * 100) / 20) / 580
    if dm >= 4:
        dm = 4.0
    if dm > 0:
        r = r * (1 / ((0.5 * dm) * dm + 1))
    return r, g


WARMTH_CASES = [
    # frequency, cents, warmth, sample rate, input level, transient level
    (440.0, 0.0, 1.0, 48000.0, 0.0, 0.0),
    (150.0, -20.0, 1.0, 48000.0, 0.2, 0.0),
    (1078.5, 37.5, 0.8, 48000.0, 0.05, 0.6),     # bin 23.008: prime just past its edge
    (1000.0, 45.0, 0.65, 44100.0, 0.004, -0.4),  # bin 23 at 44.1 kHz, damped by the cents alone
    (65.0, -49.0, 1.0, 96000.0, 0.9, -1.0),
    (231.7, 12.3, 0.35, 22050.0, 0.0, 0.25),     # bin 10: not prime
    (440.0, 300.0, 1.0, 48000.0, 0.0, 0.0),      # damping held at 4
    (700.0, -8.0, 1.0, 48000.0, 0.9, 0.9),
    (120000.0, 10.0, 1.0, 48000.0, 0.1, 0.0),  # an estimate far above: B large enough to pass the cap of 5
]


def warmth_table():
    print("const WarmthCase warmthCases[] = {")
    for f, c, wf, rate, level, transient in WARMTH_CASES:
        r, g = warmth(f, c, wf, rate, level, transient)
        print(f"    {{{hexdouble(f)}, {hexdouble(c)}, {hexdouble(wf)}, {hexdouble(rate)}, {hexdouble(level)}, "
              f"{hexdouble(transient)}, {hexdouble(r)}, {hexdouble(g)}}},")
    print("};")


def write(name, *tables):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "w") as out, contextlib.redirect_stdout(out):
        print("// Made by make_reference.py beside this file; do not edit.")
        print()
        for table in tables:
            table()


def main():
    write("block.inc",
          lambda: chain_table("skipCases", SKIP_CASES),
          lambda: chain_table("smoothingCases", SMOOTHING_CASES),
          lambda: chain_table("saturationCases", SATURATION_CASES),
          lambda: chain_table("wholeChainCases", WHOLE_CASES),
          held_voice)
    write("shifter.inc",
          lambda: print("constexpr int shiftWriteIndex = %d;" % SHIFT_INDEX),
          crossfade_table, warp_table)
    write("followers.inc", follower_table)
    write("detector.inc", weighting_table, detection_table)
    write("warmth.inc", warmth_table)


main()
