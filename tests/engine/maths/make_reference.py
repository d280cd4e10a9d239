#!/usr/bin/env python3
"""Writes reference.inc: arguments of the mathematics functions over the ranges the effect
feeds them (plus a few far ones), each with the correctly rounded result, computed with
mpmath at 300-bit precision and rounded once to double (or to float for the float forms).

Command: python3 tests/engine/maths/make_reference.py > tests/engine/maths/reference.inc
"""
import random

import mpmath

mpmath.mp.prec = 300
rng = random.Random(20261215)


def f32(x):
    """The float nearest x (x a Python float or mpf), as a Python float."""
    with mpmath.workprec(24):
        return float(+mpmath.mpf(x))


def rounded(v, single):
    if single:
        return f32(v)
    return float(v)


def uniform(lo, hi, n):
    return [rng.uniform(lo, hi) for _ in range(n)]


def logUniform(lo, hi, n):
    return [float(mpmath.exp(rng.uniform(float(mpmath.log(lo)), float(mpmath.log(hi))))) for _ in range(n)]


def hexOf(x, single):
    if x != x:
        return "nan"
    return float.hex(x) + ("f" if single else "")


def table(name, args, fn, single=False):
    rows = []
    for a in args:
        if single:
            a = f32(a)
        rows.append((a, rounded(fn(mpmath.mpf(a)), single)))
    print(f"const {'float' if single else 'double'}Case {name}[] = {{")
    for a, r in rows:
        print(f"    {{{hexOf(a, single)}, {hexOf(r, single)}}},")
    print("};")
    print()


def table2(name, args, fn, single=False):
    kind = "float" if single else "double"
    print(f"const {kind}PairCase {name}[] = {{")
    for x, y in args:
        if single:
            x, y = f32(x), f32(y)
        r = rounded(fn(mpmath.mpf(x), mpmath.mpf(y)), single)
        print(f"    {{{hexOf(x, single)}, {hexOf(y, single)}, {hexOf(r, single)}}},")
    print("};")
    print()


two_pi = 6.283185307179586
phi = 1.618033988749895
pi = 3.141592653589793

# Shifter: the crossfade's p * 2pi and the warp's phi * (p * 2pi); detector and warmth:
# (f / 172) pi, pi (f / 86), small pi (A * 0.1), the capped spread times 5.08, omega terms.
angles = (uniform(0.0, two_pi, 150) + uniform(0.0, phi * two_pi, 150) + uniform(-0.02, 0.02, 40) +
          uniform(0.0, 25.5, 60) + [f / 172.0 * pi for f in uniform(20.0, 20000.0, 60)] +
          [pi * (f / 86.0) for f in uniform(20.0, 20000.0, 60)] +
          logUniform(1e3, 1e12, 40) + [-a for a in logUniform(1e3, 1e12, 10)] +
          [1e22, 1e300, 5.0e9 * pi, 262143.99, 262144.0, 3.141592653589793, 1.5707963267948966, 1e-300, 1e-9])
table("sineCases", angles, mpmath.sin)
table("cosineCases", angles, mpmath.cos)

# Editor knob pointers: degrees of 135 + 270 * value, in radians, in float.
radians = [f32((135.0 + 270.0 * v) * 0.017453292519943295) for v in uniform(0.0, 1.0, 100)]
table("sineFloatCases", radians, mpmath.sin, single=True)
table("cosineFloatCases", radians, mpmath.cos, single=True)

# Warmth: atan(0.00076 f) and atan((f / 7500)^2) for detected frequencies, also far ones.
freqs = logUniform(20.0, 1e10, 200)
table("atanCases", [0.00076 * f for f in freqs] + [(f / 7500.0) * (f / 7500.0) for f in freqs] +
      uniform(-2.0, 2.0, 60) + [1e-10, -3e-9, 1e70, 1.0, 0.5], mpmath.atan)

# Warmth: tanh(A - B); also a wider span.
table("tanhCases", uniform(-0.06, 0.06, 200) + uniform(-25.0, 25.0, 100) + logUniform(1e-12, 1e-3, 40) +
      [3.7e-9, -1e-5, 0.55, 0.03125, 21.9], mpmath.tanh)

# Saturation: tanh of cubic + linear in float.
table("tanhFloatCases", uniform(-3.0, 3.0, 300) + uniform(-30.0, 30.0, 100) + logUniform(1e-10, 0.05, 60) +
      [0.03125, -0.03125, 0.0312499981, 9.01, 20.0, 1e-30], mpmath.tanh, single=True)

# Rate coefficients: exp(-1 / (k r)); plus a wider span.
rates = uniform(22050.0, 1e6, 60)
table("expCases", [-1.0 / (k * r) for r in rates for k in (1.5, 0.001, 0.06, 0.005, 0.5, 0.004)] +
      uniform(-745.0, 709.0, 80) + uniform(-1.0, 1.0, 60) + [1e-17, -1e-12, 0.0], mpmath.exp)

# Notes: log2(f / 440); plus a wider span.
table("log2Cases", [f / 440.0 for f in logUniform(55.0, 30000.0, 250)] + logUniform(1e-300, 1e300, 60) +
      uniform(0.99, 1.01, 60) + [1.0 + 2.0**-52, 1.0 - 2.0**-53, 0.9921875, 1.0078125], lambda v: mpmath.log(v, 2))

# Warmth: pow(q, 3), pow(omega, 3), pow(m, 1.5); notes: pow(2, (n - 69) / 12).
pows = ([(q, 3.0) for q in uniform(-3.0, 3.0, 80)] + [(w, 3.0) for w in logUniform(1e-4, 50.0, 60)] +
        [(m, 1.5) for m in logUniform(1e-4, 1.5, 80)] + [(2.0, (n - 69) / 12.0) for n in range(0, 128, 2)] +
        [(x, y) for x, y in zip(logUniform(1e-3, 1e3, 40), uniform(-20.0, 20.0, 40))])
table2("powCases", pows, lambda x, y: mpmath.power(x, y) if x > 0 or y != int(y)
       else (-1) ** int(y) * mpmath.power(-x, y))

# Output gain: powf(10, ((v - 0.5) * 24) / 20), the float steps as the block routine does them.
gains = []
for v in uniform(0.0, 1.0, 120) + [0.0, 0.25, 0.5, 1.0]:
    v = f32(v)
    e = f32(f32(f32(v - 0.5) * 24.0) / 20.0)
    gains.append((10.0, e))
table2("powFloatCases", gains, mpmath.power, single=True)
