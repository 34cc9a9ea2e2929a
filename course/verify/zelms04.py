"""Exact check of the Coordinate Geometry drill bank (zelms04.bank): the
questions whose choices are points and equations. The others stand beside
their questions as "check:" and "note:" lines, which check_keys.py
evaluates."""

from drill_check import Bank  # first: it skips where sympy is missing

import sympy as sp
from sympy import Rational as R, sqrt

x, y = sp.symbols("x y", real=True)
bank = Bank("zelms04.bank")


def midpoint(p, q):
    return tuple(R(a + b, 2) for a, b in zip(p, q))


def dist(p, q):
    return sqrt(sum((a - b) ** 2 for a, b in zip(p, q)))


def x_crossing(point, slope):
    """Where the line through point with the slope meets the x-axis."""
    return (sp.solve(sp.Eq(0 - point[1], slope * (x - point[0])), x)[0], 0)


# 1: midpoint of (-3,7) and (5,-1)
bank.question(1, midpoint((-3, 7), (5, -1)),
              [("(-4,4)", (-4, 4)), ("(1,3)", (1, 3)), ("(2,6)", (2, 6)),
               ("(4,-4)", (4, -4)), ("(8,-8)", (8, -8))],
              {"(2,6)": (-3 + 5, 7 + (-1)),
               "(4,-4)": (R(5 - (-3), 2), R(-1 - 7, 2))})

# 5: line through (-1,4) parallel to y = -2x + 5, as (slope, intercept)
bank.question(5, (-2, 4 - (-2) * (-1)),
              [("y = -2x + 6", (-2, 6)), ("y = (1/2)x + 9/2", (R(1, 2), R(9, 2))),
               ("y = -2x + 2", (-2, 2)), ("y = -2x + 5", (-2, 5)),
               ("y = 2x + 6", (2, 6))],
              {"y = -2x + 6": (-2, 4 + (-2) * (0 - 1)),
               "y = (1/2)x + 9/2": (R(1, 2), 4 - R(1, 2) * (-1))})

# 6: B from the midpoint M(3,-2) of AB and A(-1,5)
A, M = (-1, 5), (3, -2)
move = (M[0] - A[0], M[1] - A[1])
bank.question(6, (M[0] + move[0], M[1] + move[1]),
              [("(-5,12)", (-5, 12)), ("(1,1.5)", (1, R(3, 2))),
               ("(2,3)", (2, 3)), ("(4,-7)", (4, -7)), ("(7,-9)", (7, -9))],
              {"(1,1.5)": midpoint(A, M), "(4,-7)": move,
               "(-5,12)": (A[0] - move[0], A[1] - move[1]),
               "(2,3)": (A[0] + M[0], A[1] + M[1])})

# 7: circle with center (2,-3) through (5,1), as (h, k, right side)
r = dist((2, -3), (5, 1))
bank.question(7, (2, -3, r**2),
              [("(x + 2)~4 + (y - 3)~4 = 25", (-2, 3, 25)),
               ("(x - 2)~4 + (y + 3)~4 = 5", (2, -3, 5)),
               ("(x - 5)~4 + (y - 1)~4 = 25", (5, 1, 25)),
               ("(x - 2)~4 + (y + 3)~4 = 25", (2, -3, 25)),
               ("(x - 2)~4 + (y + 3)~4 = 7", (2, -3, 7))],
              {"(x - 2)~4 + (y + 3)~4 = 5": (2, -3, r),
               "(x + 2)~4 + (y - 3)~4 = 25": (-2, 3, r**2),
               "(x - 5)~4 + (y - 1)~4 = 25": (5, 1, r**2),
               "(x - 2)~4 + (y + 3)~4 = 7": (2, -3, 3 + 4)})

# 8: perpendicular bisector of A(-2,1), B(4,5) on the x-axis
mid = midpoint((-2, 1), (4, 5))
slope_ab = R(5 - 1, 4 - (-2))
bank.question(8, x_crossing(mid, -1 / slope_ab),
              [("(-3.5,0)", (R(-7, 2), 0)), ("(-1,0)", (-1, 0)),
               ("(0,4.5)", (0, R(9, 2))), ("(3,0)", (3, 0)),
               ("(5.5,0)", (R(11, 2), 0))],
              {"(-3.5,0)": x_crossing(mid, slope_ab),
               "(0,4.5)": (0, mid[1] + (-1 / slope_ab) * (0 - mid[0])),
               "(-1,0)": x_crossing(mid, R(3, 2)),
               "(5.5,0)": x_crossing(mid, R(-2, 3))})

# 11: center and radius of x^2 + y^2 - 6x + 4y - 12 = 0
h, k, rr = sp.symbols("h k rr")
sol = sp.solve(sp.Poly(sp.expand((x - h)**2 + (y - k)**2 - rr)
                       - (x**2 + y**2 - 6 * x + 4 * y - 12), x, y).coeffs(),
               [h, k, rr], dict=True)[0]
bank.question(11, (sol[h], sol[k], sqrt(sol[rr])),
              [("(-3,2) and 5", (-3, 2, 5)), ("(3,-2) and 25", (3, -2, 25)),
               ("(-3,2) and 2~83", (-3, 2, 2 * sqrt(3))),
               ("(3,-2) and 2~83", (3, -2, 2 * sqrt(3))),
               ("(3,-2) and 5", (3, -2, 5))],
              {"(-3,2) and 5": (-sol[h], -sol[k], sqrt(sol[rr])),
               "(3,-2) and 25": (sol[h], sol[k], sol[rr]),
               "(3,-2) and 2~83": (sol[h], sol[k], sqrt(12))})

# 13: vertex of y = x^2 - 6x + 5
f = x**2 - 6 * x + 5
xv = sp.solve(sp.diff(f, x), x)[0]
roots = sp.solve(f, x)
bank.question(13, (xv, f.subs(x, xv)),
              [("(-3,32)", (-3, 32)), ("(0,5)", (0, 5)), ("(3,-4)", (3, -4)),
               ("(5,0)", (5, 0)), ("(6,5)", (6, 5))],
              {"(-3,32)": (-xv, f.subs(x, -xv)), "(0,5)": (0, f.subs(x, 0)),
               "(5,0)": (max(roots), 0), "(6,5)": (2 * xv - 0, f.subs(x, 0))})
assert f.subs(x, 6) == f.subs(x, 0)

bank.finish("zelms04.py")
