"""Exact check of practice test #1, bank 4 (questions 46 to 60: records
1 to 15 of the bank; the comments give the question numbers)."""

from checks import expr, exprs, nums, points, practice_bank  # first

import sympy as sp
from sympy import I, Rational as R, pi, sqrt

x, y, k = sp.symbols("x y k", real=True)
bank = practice_bank("zelm04.bank")


def deg(*values):
    return [(f"{v}~1", v) for v in values]


def pis(*values):
    return [(f"{v}~2", v * pi) for v in values]


# 46: 3, 7, 11, ...: the sum of 20 terms
terms = [3 + 4 * i for i in range(20)]
bank.question(1, sum(terms), nums(79, 820, 860) + [("1,640", 1640), ("1,720", 1720)],
              {"79": terms[-1], "860": R(20 * (3 + (3 + 20 * 4)), 2),
               "1,640": 20 * (3 + 79), "1,720": 20 * (3 + (3 + 20 * 4))})

# 47: cylinder, radius 3, height 8
bank.question(2, pi * 3 ** 2 * 8, pis(24, 48, 66, 72, 288),
              {"24~2": pi * 3 * 8, "48~2": 2 * pi * 3 * 8,
               "66~2": 2 * pi * 3 ** 2 + 2 * pi * 3 * 8, "288~2": pi * 6 ** 2 * 8})

# 48: below 100, divisible by 3 but not by 5
below = range(1, 100)
threes = [n for n in below if n % 3 == 0]
fifteens = [n for n in below if n % 15 == 0]
fives = [n for n in below if n % 5 == 0]
bank.question(3, len([n for n in threes if n % 5]), nums(14, 27, 33, 39, 46),
              {"33": len(threes), "14": len(threes) - len(fives),
               "39": len(threes) + len(fifteens),
               "46": len([n for n in below if n % 3 == 0 or n % 5 == 0])})

# 49: circle on the diameter from (-2,3) to (6,-3)
P, Q = (-2, 3), (6, -3)
center = (R(P[0] + Q[0], 2), R(P[1] + Q[1], 2))
r2 = (R(Q[0] - P[0], 2)) ** 2 + (R(Q[1] - P[1], 2)) ** 2


def circle(text):
    left, right = text.split("=")
    return sp.expand(expr(left) - expr(right))


eqs = ["(x - 2)~4 + y~4 = 5", "(x + 2)~4 + y~4 = 25", "(x - 2)~4 + y~4 = 100",
       "(x - 4)~4 + (y + 3)~4 = 25", "(x - 2)~4 + y~4 = 25"]
bank.question(4, sp.expand((x - center[0]) ** 2 + (y - center[1]) ** 2 - r2),
              [(t, circle(t)) for t in eqs],
              {"(x - 2)~4 + y~4 = 5": sp.expand((x - 2) ** 2 + y ** 2 - sqrt(r2)),
               "(x - 2)~4 + y~4 = 100": sp.expand((x - 2) ** 2 + y ** 2 - 4 * r2),
               "(x + 2)~4 + y~4 = 25": sp.expand((x + center[0]) ** 2 + y ** 2 - r2),
               "(x - 4)~4 + (y + 3)~4 = 25": sp.expand(
                   (x - R(Q[0] - P[0], 2)) ** 2 + (y - R(Q[1] - P[1], 2)) ** 2 - r2)})

# 50: inscribed quadrilateral, A = 3x, C = 2x + 20
xv = sp.solve(3 * x + 2 * x + 20 - 180, x)[0]
bank.question(5, 3 * xv, deg(32, 60, 84, 96, 204),
              {"32~1": xv, "84~1": 2 * xv + 20,
               "60~1": 3 * sp.solve(3 * x - (2 * x + 20), x)[0],
               "204~1": 3 * sp.solve(5 * x + 20 - 360, x)[0]})

# 51: (1 + 3i)/(1 - i); j stands for an i whose square is taken wrongly
j = sp.Symbol("j")
def cx(text):
    return sp.sympify(text.replace("i", "*I").replace("-*I", "-I").replace("+ *I", "+ I"),
                      locals={"I": I})


quotients = ["-1 + 2i", "-2 + 4i", "-2", "2 + i", "2 + 2i"]
bank.question(6, sp.simplify((1 + 3 * I) / (1 - I)), [(t, cx(t)) for t in quotients],
              {"-2 + 4i": sp.expand((1 + 3 * I) * (1 + I)),
               "2 + 2i": (sp.expand((1 + 3 * j) * (1 + j)).subs(j ** 2, 1)
                          / 2).subs(j, I),
               "-2": R(1, 1) + 3 * I / (-I),
               "2 + i": sp.expand((1 + 3 * I) * (1 - I)) / 2})

# 52: sin x = cos(x + 20) for an acute x
def gap(d):
    return sp.sin(d * pi / 180) - sp.cos((d + 20) * pi / 180)


# Whole degrees near a solution, then each confirmed exactly.
near = [d for d in range(1, 90) if abs(sp.N(gap(d), 30)) < 1e-20]
acute = [d for d in near if sp.simplify(gap(d)) == 0]
bank.question(7, acute[0], deg(35, 45, 55, 70, 80),
              {"45~1": sp.solve(90 - x - x, x)[0],
               "55~1": sp.solve(90 - x - (x - 20), x)[0],
               "70~1": sp.solve(x + 20 - 90, x)[0],
               "80~1": sp.solve(x + x + 20 - 180, x)[0]})
bank.questions[7].note(acute == [35], "one acute solution")

# 53: bisector of angle A, AB = 6, AC = 9, BC = 10
bd = R(10) * R(6, 6 + 9)
bank.question(8, bd, nums(3, 4, 5, 6, "20/3"),
              {"5": R(10, 2), "6": 10 - bd, "20/3": R(6, 9) * 10, "3": 9 - 6})

# 54: 3 solves 2x^2 + bx - 12 = 0: the other solution
b = sp.Symbol("b")
bv = sp.solve(2 * 9 + 3 * b - 12, b)[0]
roots = sp.solve(2 * x ** 2 + bv * x - 12, x)
(other,) = [r for r in roots if r != 3]
bank.question(9, other, nums(-4, -2, -1, 2, 4),
              {"-4": R(-12, 3), "-1": -bv - 3, "2": -other, "4": R(12, 3)})

# 55: the line through (1,k) and (4,7) perpendicular to y = 3x - 2
slope = (7 - k) / (4 - 1)
bank.question(10, sp.solve(slope * 3 + 1, k)[0], nums(-8, -2, 6, 8, 16),
              {"-2": sp.solve(slope - 3, k)[0], "6": sp.solve(slope - R(1, 3), k)[0],
               "16": sp.solve(slope + 3, k)[0],
               "-8": sp.solve((7 + k) / 3 + R(1, 3), k)[0]})

# 56: det [[k, 2], [3, k]] = 10, k > 0
(kv,) = [v for v in sp.solve(sp.Matrix([[k, 2], [3, k]]).det() - 10, k) if v > 0]
bank.question(11, kv, [("2", 2), ("~810", sqrt(10)), ("4", 4), ("8", 8), ("16", 16)],
              {"2": sqrt(10 - 6), "~810": sqrt(10), "8": R(16, 2), "16": kv ** 2})

# 57: equilateral triangle with the altitude 6
side = sp.solve(sqrt(3) / 2 * x - 6, x)[0]
bank.question(12, R(1, 2) * side * 6, exprs("9~83", "12~83", "18", "24~83", "36"),
              {"9~83": sqrt(3) / 4 * 6 ** 2, "18": R(1, 2) * 6 * 6, "36": 6 * 6,
               "24~83": side * 6})

# 58: vertex of y = (x - 2)^2 - 3 moved 4 left and 5 up
vx, vy = 2, -3
bank.question(13, (vx - 4, vy + 5),
              points("(-6,2)", "(-3,1)", "(6,2)", "(-2,-8)", "(-2,2)"),
              {"(6,2)": (vx + 4, vy + 5), "(-6,2)": (-vx - 4, vy + 5),
               "(-3,1)": (vx - 5, vy + 4), "(-2,-8)": (vx - 4, vy - 5)})
moved = sp.expand(((x + 4) - 2) ** 2 - 3 + 5)
bank.questions[13].note(moved == sp.expand((x + 2) ** 2 + 2), "y = (x + 2)^2 + 2")

# 59: the range of 2 - 3 sin x
f = 2 - 3 * sp.sin(x)
ranges = [("-1 ~B f(x) ~B 5", sp.Interval(-1, 5)), ("-3 ~B f(x) ~B 3", sp.Interval(-3, 3)),
          ("-1 ~B f(x) ~B 2", sp.Interval(-1, 2)), ("2 ~B f(x) ~B 5", sp.Interval(2, 5)),
          ("-5 ~B f(x) ~B 1", sp.Interval(-5, 1))]
s = sp.Symbol("s", real=True)
image = lambda g, lo, hi: sp.Interval(sp.Min(g.subs(s, lo), g.subs(s, hi)),
                                      sp.Max(g.subs(s, lo), g.subs(s, hi)))
bank.question(14, sp.calculus.util.function_range(f, x, sp.S.Reals), ranges,
              {"-3 ~B f(x) ~B 3": image(-3 * s, -1, 1),
               "2 ~B f(x) ~B 5": image(2 - 3 * s, -1, 0),
               "-1 ~B f(x) ~B 2": image(2 - 3 * s, 0, 1),
               "-5 ~B f(x) ~B 1": image(-2 - 3 * s, -1, 1)})

# 60: sin A = 3/5, cos B = 5/13, acute: sin(A + B)
sa, cb = R(3, 5), R(5, 13)
ca, sb = sqrt(1 - sa ** 2), sqrt(1 - cb ** 2)
bank.question(15, sa * cb + ca * sb, nums("-16/65", "33/65", "56/65", "63/65", "99/65"),
              {"99/65": sa + sb, "-16/65": ca * cb - sa * sb, "56/65": ca * cb + sa * sb,
               "33/65": sb * ca - sa * cb})
A, B = sp.asin(sa), sp.acos(cb)
bank.questions[15].note(sp.simplify(sp.sin(A + B) - R(63, 65)) == 0, "sin(A + B) itself")

bank.finish("zelm04")
