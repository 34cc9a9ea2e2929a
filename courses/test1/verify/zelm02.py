"""Exact check of practice test #1, bank 2 (questions 16 to 30: records
1 to 15 of the bank; the comments give the question numbers)."""

from checks import (expr, exprs, money, nums, point, points,  # first
                    practice_bank, solution_set)

import sympy as sp
from sympy import Rational as R, sqrt

x, y = sp.symbols("x y", real=True)
bank = practice_bank("zelm02.bank")


def deg(*values):
    return [(f"{v}~1", v) for v in values]


def solve(equation):
    (value,) = sp.solve(equation, x)
    return value


# 16: the angle is 30 more than twice its complement
bank.question(1, solve(sp.Eq(x, 2 * (90 - x) + 30)), deg(20, 50, 70, 80, 130),
              {"20~1": 90 - solve(sp.Eq(x, 2 * (90 - x) + 30)),
               "130~1": solve(sp.Eq(x, 2 * (180 - x) + 30)),
               "50~1": solve(sp.Eq(x, 2 * (90 - x) - 30)),
               "80~1": solve(sp.Eq(x, 2 * (90 - x + 30)))})

# 17: (2x - 5)^2
bank.question(2, sp.expand((2 * x - 5) ** 2),
              exprs("4x~4 - 25", "4x~4 + 25", "2x~4 - 20x + 25",
                    "4x~4 - 10x + 25", "4x~4 - 20x + 25"),
              {"4x~4 - 25": (2 * x) ** 2 - 5 ** 2,
               "2x~4 - 20x + 25": 2 * x ** 2 - 2 * (2 * x) * 5 + 25,
               "4x~4 - 10x + 25": (2 * x) ** 2 - (2 * x) * 5 + 25})

# 18: $40 meal, 8% tax, 15% tip on the $40
meal = 40
tax, tip = R(8, 100) * meal, R(15, 100) * meal
bank.question(3, meal + tax + tip,
              money("$9.20", "$46.00", "$49.20", "$49.68", "$63.00"),
              {"$9.20": tax + tip, "$46.00": meal + tip,
               "$49.68": (meal + tax) * R(115, 100), "$63.00": meal + 8 + 15})

# 19: P(4,-1) reflected across y = x
P = (4, -1)
bank.question(4, (P[1], P[0]),
              points("(-4,1)", "(-4,-1)", "(4,1)", "(1,-4)", "(-1,4)"),
              {"(4,1)": (P[0], -P[1]), "(-4,-1)": (-P[0], P[1]),
               "(-4,1)": (-P[0], -P[1]), "(1,-4)": (-P[1], -P[0])})
image = (P[1], P[0])
mid = (R(P[0] + image[0], 2), R(P[1] + image[1], 2))
bank.questions[4].note(mid[0] == mid[1] == R(3, 2) and
                       R(image[1] - P[1], image[0] - P[0]) == -1,
                       "midpoint (1.5,1.5), slope -1")

# 20: garden 12 by 8, path 1 wide around it
outer = (12 + 2) * (8 + 2)
bank.question(5, outer - 12 * 8, nums(36, 40, 44, 48, 140),
              {"40": 2 * (12 + 8) * 1, "48": 2 * (14 + 10) * 1, "140": outer,
               "36": 12 * 8 - 10 * 6})

# 21: $3.00 plus $2.50 a mile, $28.00: whole miles
m = sp.Symbol("m", real=True)
most = sp.floor(sp.solve(sp.Eq(3 + R(5, 2) * m, 28), m)[0])
bank.question(6, most, nums(5, 10, 11, 12, 25),
              {"11": sp.floor(R(28) / R(5, 2)), "12": sp.floor(R(31) / R(5, 2)),
               "5": sp.floor(R(28) / R(11, 2)), "25": 28 - 3})

# 22: 1 to 30, a multiple of 4 or of 6
numbers = range(1, 31)
four = [k for k in numbers if k % 4 == 0]
six = [k for k in numbers if k % 6 == 0]
both = [k for k in numbers if k % 4 == 0 and k % 6 == 0]
either = [k for k in numbers if k % 4 == 0 or k % 6 == 0]
bank.question(7, R(len(either), 30), nums("1/15", "7/30", "1/3", "2/5", "5/12"),
              {"2/5": R(len(four) + len(six), 30), "1/15": R(len(both), 30),
               "7/30": R(len(four), 30), "5/12": R(1, 4) + R(1, 6)})

# 23: bent segments between parallel lines, 40 and 35
bank.question(8, 40 + 35, nums(5, "37.5", 75, 105, 285),
              {"5": 40 - 35, "37.5": R(40 + 35, 2), "105": 180 - (40 + 35),
               "285": 360 - (40 + 35)})

# 24: h = 24 - 1.5t, when is h = 6
t = sp.Symbol("t", real=True)
h = 24 - R(3, 2) * t
bank.question(9, sp.solve(sp.Eq(h, 6), t)[0], nums(4, 12, 15, 16, 20),
              {"16": sp.solve(sp.Eq(h, 0), t)[0], "20": R(24 + 6) / R(3, 2),
               "4": R(6) / R(3, 2), "15": h.subs(t, 6)})

# 25: the line through (0,2) and (3,-2)
slope = R(-2 - 2, 3 - 0)
lines = ["y = -(4/3)x + 2", "y = -(3/4)x + 2", "y = (4/3)x + 2",
         "y = -(4/3)x + 3/2", "y = 2x - 4/3"]
bank.question(10, slope * x + 2, [(t, expr(t.split("=")[1])) for t in lines],
              {"y = -(3/4)x + 2": x / slope + 2,
               "y = (4/3)x + 2": -slope * x + 2,
               "y = -(4/3)x + 3/2": slope * x + solve(sp.Eq(slope * x + 2, 0)),
               "y = 2x - 4/3": 2 * x + slope})

# 26: $1,200 at 4% simple interest for 3 years
interest = 1200 * R(4, 100) * 3
bank.question(11, 1200 + interest,
              money("$144", "$1,248", "$1,344", "$1,349.84", "$2,640"),
              {"$144": interest, "$1,248": 1200 * R(104, 100),
               "$1,349.84": sp.Rational(round(1200 * R(104, 100) ** 3 * 100), 100),
               "$2,640": 1200 + 1200 * R(4, 10) * 3})

# 27: rhombus with diagonals 10 and 24
side = sqrt(5 ** 2 + 12 ** 2)
bank.question(12, 4 * side, nums(26, 52, 68, 120, 240),
              {"26": sqrt(10 ** 2 + 24 ** 2), "68": 2 * (10 + 24),
               "120": R(1, 2) * 10 * 24, "240": 10 * 24})

# 28: where sqrt(6 - 2x) is real
choices = ["x ~A 3", "x ~B 6", "x ~A -3", "x < 3", "x ~B 3"]
bank.question(13, sp.solveset(6 - 2 * x >= 0, x, sp.S.Reals),
              [(c, solution_set(c)) for c in choices],
              {"x ~A 3": sp.solveset(-2 * x <= -6, x, sp.S.Reals),
               "x ~B 6": sp.solveset(6 - x >= 0, x, sp.S.Reals),
               "x < 3": sp.solveset(6 - 2 * x > 0, x, sp.S.Reals),
               "x ~A -3": sp.Interval(-3, sp.oo)})
bank.questions[13].note(sqrt(6 - 2 * 3) == 0, "sqrt(0) = 0 is real at x = 3")

# 29: three consecutive odd integers with the sum 87
n = solve(sp.Eq(x + (x + 2) + (x + 4), 87))
bank.question(14, n + 4, nums(27, 29, 30, 31, 33),
              {"27": n, "29": R(87, 3), "30": solve(sp.Eq(3 * x + 3, 87)) + 2,
               "33": R(87, 3) + 4})

# 30: slope -3/4 through (-2,5): where it crosses the x-axis
line = 5 - R(3, 4) * (x + 2)
bank.question(15, (solve(sp.Eq(line, 0)), 0),
              points("(-26/3,0)", "(0,7/2)", "(7/4,0)", "(14/3,0)", "(26/3,0)"),
              {"(0,7/2)": (0, line.subs(x, 0)),
               "(7/4,0)": (solve(sp.Eq(5 - R(4, 3) * (x + 2), 0)), 0),
               "(-26/3,0)": (solve(sp.Eq(5 + R(3, 4) * (x + 2), 0)), 0),
               "(26/3,0)": (solve(sp.Eq(5 - R(3, 4) * (x - 2), 0)), 0)})

bank.finish("zelm02")
