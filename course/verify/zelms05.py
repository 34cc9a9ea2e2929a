"""Exact check of the Plane Geometry drill bank (zelms05.bank)."""

from drill_check import Bank  # first: it skips where sympy is missing

import sympy as sp
from sympy import Rational as R, pi, sqrt

x = sp.symbols("x", real=True)
bank = Bank("zelms05.bank")


def leg(hyp, other):
    return sqrt(hyp**2 - other**2)


def deg(values):
    return [(f"{v}~1", v) for v in values]


# 1: angles in the ratio 2 : 3 : 4
unit = sp.solve(sp.Eq(2 * x + 3 * x + 4 * x, 180), x)[0]
bank.question(1, 4 * unit, deg([20, 40, 60, 80, 160]),
              {"20~1": unit, "40~1": 2 * unit, "160~1": 4 * R(360, 9)})

# 2: parallel lines cut by t; x beside the angle that corresponds to 70
bank.question(2, 180 - 70, [(str(v), v) for v in (20, 35, 70, 110, 140)],
              {"70": 70, "20": 90 - 70})

# 3: rectangle 8 long with diagonals 10
w = leg(10, 8)
bank.question(3, 8 * w, [(str(v), v) for v in (24, 28, 48, 60, 80)],
              {"24": 8 * w / 2, "28": 2 * (8 + w), "60": w * 10, "80": 8 * 10})

# 4: OT = 5, PT = 12, tangent at T
op = sqrt(5**2 + 12**2)
bank.question(4, op, [(str(v), v) for v in (7, 8, 13, 17, 169)],
              {"169": op**2, "17": 5 + 12, "7": 12 - 5, "8": op - 5})

# 5: AB = AC = 13, BC = 10
height = leg(13, 5)
bank.question(5, R(1, 2) * 10 * height,
              [(str(v), v) for v in (60, 65, 78, 120, 130)],
              {"65": R(1, 2) * 10 * 13, "120": 10 * height,
               "78": R(1, 2) * 13 * height})

# 6: radius 10, chord 16, OM to the chord
bank.question(6, leg(10, 8),
              [("2", 2), ("6", 6), ("8", 8), ("2~839", 2 * sqrt(39)),
               ("2~841", 2 * sqrt(41))],
              {"2": 10 - 8, "8": 16 / 2, "2~839": leg(16, 10),
               "2~841": sqrt(10**2 + 8**2)})

# 7: DE parallel to BC, AD = 4, DB = 6, DE = 5
AD, DB, DE = 4, 6, 5
bank.question(7, DE * R(AD + DB, AD),
              [("7.5", R(15, 2)), ("25/3", R(25, 3)), ("10", 10), ("11", 11),
               ("12.5", R(25, 2))],
              {"7.5": DE * R(DB, AD), "25/3": DE * R(AD + DB, DB),
               "10": AD + DB, "11": DB + DE})

# 8: regular hexagon with sides 6
tri = R(1, 2) * 6 * leg(6, 3)
bank.question(8, 6 * tri,
              [("9~83", 9 * sqrt(3)), ("54~83", 54 * sqrt(3)), ("108", 108),
               ("108~83", 108 * sqrt(3)), ("216", 216)],
              {"9~83": tri, "108~83": 6 * 6 * leg(6, 3),
               "108": 6 * R(1, 2) * 6 * 6, "216": 6 * 6 * 6})

# 9: right isosceles triangle with hypotenuse 10
a = sp.solve(sp.Eq(2 * x**2, 100), x)
a = [s for s in a if s > 0][0]
bank.question(9, R(1, 2) * a * a,
              [("12.5", R(25, 2)), ("25", 25), ("25~82", 25 * sqrt(2)),
               ("50", 50), ("100", 100)],
              {"12.5": R(1, 2) * 5 * 5, "25~82": R(1, 2) * 10 * a,
               "50": R(1, 2) * 10 * 10, "100": 10**2})

# 10: tangent PT, OT = 10, OP = 26; area of OTP
pt = leg(26, 10)
bank.question(10, R(1, 2) * 10 * pt,
              [(str(v), v) for v in (24, 120, 130, 240, 260)],
              {"24": pt, "240": 10 * pt, "130": R(1, 2) * 10 * 26,
               "260": 10 * 26})

# 11: diameter 10, nearest point of the circle 8 from P
op = 5 + 8
bank.question(11, leg(op, 5),
              [("12", 12), ("13", 13), ("~8194", sqrt(194)),
               ("4~814", 4 * sqrt(14)), ("18", 18)],
              {"13": op, "~8194": sqrt(op**2 + 5**2), "18": 8 + 10,
               "4~814": leg(8 + 10, 10)})

# 12: box 3 by 4 by 12, corner to opposite corner
bank.question(12, sqrt(3**2 + 4**2 + 12**2),
              [("5", 5), ("12", 12), ("4~810", 4 * sqrt(10)), ("13", 13),
               ("19", 19)],
              {"5": sqrt(9 + 16), "12": 12, "4~810": sqrt(4**2 + 12**2),
               "19": 3 + 4 + 12})

# 13: central angle AOC = 130, B on the minor arc
bank.question(13, R(360 - 130, 2), deg([50, 65, 115, 130, 230]),
              {"65~1": R(130, 2), "130~1": 130, "230~1": 360 - 130,
               "50~1": 180 - 130})

# 14: square of side 6; the region inside both quarter circles about A and C
# (A at the origin, C at (6,6)): for 0 <= x <= 6 it runs from the circle
# about C up to the circle about A
upper = sqrt(36 - x**2)
lower = 6 - sqrt(36 - (x - 6)**2)
assert all(lower.subs(x, v) <= upper.subs(x, v) for v in (0, 1, 3, 5, 6))
u = sp.symbols("u", real=True)   # u = x - 6 in the circle about C
lens = sp.simplify(sp.integrate(upper - 6, (x, 0, 6))
                   + sp.integrate(sqrt(36 - u**2), (u, -6, 0)))
assert abs(sp.N(lens) - sp.Integral(upper - lower, (x, 0, 6)).evalf()) < 1e-9
quarter = R(1, 4) * pi * 6**2
assert sp.simplify(lens - (2 * quarter - 36)) == 0
bank.question(14, lens,
              [("36 - 9~2", 36 - 9 * pi), ("9~2 - 18", 9 * pi - 18),
               ("18~2 - 36", 18 * pi - 36), ("9~2", 9 * pi), ("18~2", 18 * pi)],
              {"9~2 - 18": lens / 2, "36 - 9~2": 36 - quarter, "9~2": quarter,
               "18~2": 2 * quarter})

# 15: triangle 13, 14, 15
bd = sp.solve(sp.Eq(13**2 - x**2, 15**2 - (14 - x)**2), x)[0]
ad = sqrt(13**2 - bd**2)
s = R(13 + 14 + 15, 2)
heron = sqrt(s * (s - 13) * (s - 14) * (s - 15))
assert bd == 5 and ad == 12 and heron == R(1, 2) * 14 * ad
bank.question(15, heron, [(str(v), v) for v in (42, 84, 91, 105, 168)],
              {"168": 14 * ad, "42": R(1, 2) * 7 * ad,
               "91": R(1, 2) * 13 * 14, "105": R(1, 2) * 14 * 15})

bank.finish("zelms05.py")
