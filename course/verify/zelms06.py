"""Exact check of the Trigonometry drill bank (zelms06.bank)."""

from drill_check import Bank  # first: it skips where sympy is missing

import sympy as sp
from sympy import Rational as R, cos, pi, sin, sqrt, tan

x = sp.symbols("x", real=True)
bank = Bank("zelms06.bank")


def d(degrees):
    return degrees * pi / 180


def fractions(values):
    return [(str(v), v) for v in values]


# 1: right angle at C, BC = 8, AC = 15; tan B
BC, AC = 8, 15
AB = sqrt(BC**2 + AC**2)
bank.question(1, R(AC, BC), fractions([R(8, 17), R(8, 15), R(15, 17), R(15, 8), R(17, 8)]),
              {"8/15": R(BC, AC), "15/17": AC / AB, "8/17": BC / AB})

# 2: acute x with sin x = 3/5; tan x
s2 = R(3, 5)
c2 = sqrt(1 - s2**2)
bank.question(2, s2 / c2, fractions([R(3, 4), R(4, 5), R(4, 3), R(5, 4), R(5, 3)]),
              {"4/5": c2, "4/3": c2 / s2, "5/4": 1 / c2, "5/3": 1 / s2})

# 3: ladder of 20 at 60 degrees with the ground; height on the wall
bank.question(3, 20 * sin(d(60)),
              [("10", 10), ("10~82", 10 * sqrt(2)), ("10~83", 10 * sqrt(3)),
               ("20~83", 20 * sqrt(3)), ("40", 40)],
              {"10": 20 * cos(d(60)), "10~82": 20 * sin(d(45)),
               "20~83": 20 * tan(d(60)), "40": 20 / cos(d(60))})

# 4: 135 degrees in radians
bank.question(4, d(135),
              [("~2/4", pi / 4), ("2~2/3", 2 * pi / 3), ("3~2/4", 3 * pi / 4),
               ("5~2/6", 5 * pi / 6), ("5~2/4", 5 * pi / 4)],
              {"~2/4": d(45), "2~2/3": d(120), "5~2/6": d(150), "5~2/4": d(225)})

# 5: (1 - cos^2 x) / (sin x cos x)
bank.question(5, (1 - cos(x)**2) / (sin(x) * cos(x)),
              [("1", 1), ("sin x", sin(x)), ("cos x", cos(x)), ("tan x", tan(x)),
               ("cos x / sin x", cos(x) / sin(x))],
              {"cos x / sin x": 1 / (sin(x) / cos(x))})

# 6: cos 240 degrees
bank.question(6, cos(d(240)),
              [("-~83/2", -sqrt(3) / 2), ("-1/2", R(-1, 2)), ("1/2", R(1, 2)),
               ("~83/2", sqrt(3) / 2), ("~83", sqrt(3))],
              {"-~83/2": sin(d(240)), "1/2": cos(d(60)), "~83": tan(d(240))})

# 7: PQ = 5, PR = 8, angle P = 60; QR
bank.question(7, sqrt(25 + 64 - 2 * 5 * 8 * cos(d(60))),
              [("3", 3), ("7", 7), ("~889", sqrt(89)), ("~8129", sqrt(129)),
               ("13", 13)],
              {"~889": sqrt(25 + 64), "~8129": sqrt(25 + 64 + 2 * 5 * 8 * cos(d(60))),
               "3": sqrt(25 + 64 - 2 * 5 * 8), "13": 5 + 8})

# 8: elevations 30 from A and 60 from B, 20 closer
h, dist = sp.symbols("h dist", positive=True)
sol = sp.solve([sp.Eq(tan(d(60)), h / dist), sp.Eq(tan(d(30)), h / (dist + 20))],
               [h, dist], dict=True)[0]
bank.question(8, sol[h],
              [("10", 10), ("10~83", 10 * sqrt(3)), ("20", 20),
               ("20~83", 20 * sqrt(3)), ("30", 30)],
              {"10": sol[dist], "30": sol[dist] + 20,
               "20": sqrt(sol[dist]**2 + sol[h]**2), "20~83": 20 * tan(d(60))})

# 9: right angle at B, CB = x, AC = x sqrt 2; tan C
k = sp.symbols("k", positive=True)   # the length x
AB9 = sqrt((k * sqrt(2))**2 - k**2)
bank.question(9, AB9 / k,
              [("~82/2", sqrt(2) / 2), ("1", 1), ("~82", sqrt(2)), ("~83", sqrt(3)),
               ("2", 2)],
              {"~82/2": AB9 / (k * sqrt(2)), "~82": k * sqrt(2) / k,
               "2": (k * sqrt(2) / k)**2, "~83": tan(d(60))})
assert sp.simplify(k / (k * sqrt(2)) - sqrt(2) / 2) == 0   # cos C as well

# 10: right angle at B, angle C = 45, AC = 12; BC
bank.question(10, 12 * cos(d(45)),
              [("6", 6), ("6~82", 6 * sqrt(2)), ("6~83", 6 * sqrt(3)), ("12", 12),
               ("12~82", 12 * sqrt(2))],
              {"6": 12 * sin(d(30)), "6~83": 12 * cos(d(30)), "12": 12,
               "12~82": 12 / cos(d(45))})

# 11: sin x = 5/13, 90 < x < 180; cos x
x11 = pi - sp.asin(R(5, 13))
assert d(90) < x11 < d(180)
c11 = sp.simplify(cos(x11))
t11 = sp.simplify(tan(x11))
bank.question(11, c11, fractions([R(-13, 12), R(-12, 13), R(-5, 12), R(12, 13), R(12, 5)]),
              {"12/13": -c11, "-5/12": t11, "-13/12": 1 / c11, "12/5": -1 / t11})

# 12: period of 3 cos(x/2) - 1
f = 3 * cos(x / 2) - 1
period = sp.periodicity(f, x)
bank.question(12, period,
              [("~2", pi), ("2~2", 2 * pi), ("4~2", 4 * pi), ("6~2", 6 * pi),
               ("12~2", 12 * pi)],
              {"2~2": sp.periodicity(cos(x), x), "~2": 2 * pi / 2,
               "6~2": 3 * 2 * pi, "12~2": 3 * period})

# 13: A = 30, B = 45, BC = 8; AC
bank.question(13, 8 * sin(d(45)) / sin(d(30)),
              [("4~82", 4 * sqrt(2)), ("8", 8), ("8~82", 8 * sqrt(2)), ("16", 16),
               ("4(~86 + ~82)", 4 * (sqrt(6) + sqrt(2)))],
              {"4~82": 8 * sin(d(30)) / sin(d(45)), "16": 8 / sin(d(30)),
               "8": 8, "4(~86 + ~82)": 8 * sin(d(180 - 30 - 45)) / sin(d(30))})

# 14: sum of the solutions of 2 sin^2 x - sin x - 1 = 0 in [0, 2 pi)
turn = sp.Interval.Ropen(0, 2 * pi)


def angle_sum(*sines):
    return sum(sum(sp.solveset(sp.Eq(sin(x), v), x, turn)) for v in sines)


# Solved for sin x first: some sympy versions lose roots of the equation in x.
s = sp.symbols("s")
roots = set().union(*(sp.solveset(sp.Eq(sin(x), v), x, turn)
                      for v in sp.solve(2 * s**2 - s - 1, s)))
assert len(roots) == 3
key = sum(roots)
bank.question(14, key,
              [("3~2/2", 3 * pi / 2), ("5~2/2", 5 * pi / 2), ("3~2", 3 * pi),
               ("7~2/2", 7 * pi / 2), ("9~2/2", 9 * pi / 2)],
              {"3~2": key - pi / 2, "3~2/2": angle_sum(R(1, 2), 1),
               "5~2/2": angle_sum(R(1, 2), -1), "9~2/2": angle_sum(R(-1, 2), -1)})

# 15: sin x + cos x = 1.2; sin 2x
total = R(6, 5)
x15 = sp.nsolve(sin(x) + cos(x) - total, x, 0.3)
value = total**2 - 1
assert abs(sin(2 * x15) - value) < 1e-12
bank.question(15, value,
              [("0.2", R(1, 5)), ("0.44", R(11, 25)), ("0.72", R(18, 25)),
               ("1.44", R(36, 25)), ("2.4", R(12, 5))],
              {"0.2": total - 1, "0.72": total**2 / 2, "1.44": total**2,
               "2.4": 2 * total})

bank.finish("zelms06.py")
