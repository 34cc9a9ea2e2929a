"""Exact check of practice test #1, bank 3 (questions 31 to 45: records
1 to 15 of the bank; the comments give the question numbers)."""

from checks import exprs, money, nums, points, practice_bank  # first

import itertools

import sympy as sp
from sympy import Rational as R, pi, sqrt

x, y, z = sp.symbols("x y z", real=True)
bank = practice_bank("zelm03.bank")

# 31: two dice, the sum 9
rolls = list(itertools.product(range(1, 7), repeat=2))
nine = [r for r in rolls if sum(r) == 9]
unordered = {tuple(sorted(r)) for r in nine}
bank.question(1, R(len(nine), len(rolls)), nums("1/36", "1/18", "1/11", "1/9", "4/11"),
              {"1/18": R(len(unordered), 36), "1/36": R(1, 36),
               "1/11": R(1, len(range(2, 13))), "4/11": R(len(nine), 11)})

# 32: sector of 120 degrees, radius 6
part = R(120, 360)
pis = [(f"{k}~2", k * pi) for k in (4, 12, 24, 36, 48)]
bank.question(2, part * pi * 6 ** 2, pis,
              {"4~2": part * 2 * pi * 6, "36~2": pi * 6 ** 2,
               "24~2": R(120, 180) * pi * 6 ** 2, "48~2": part * pi * 12 ** 2})

# 33: x + y = 10, y + z = 14, x + z = 12
sol = sp.solve([x + y - 10, y + z - 14, x + z - 12], [x, y, z])
bank.question(3, sol[x] + sol[y] + sol[z], nums(4, 6, 12, 18, 36),
              {"36": 10 + 14 + 12, "12": R(10 + 14 + 12, 3), "4": sol[x],
               "6": sol[y]})

# 34: trapezoid A(-3,-1), B(5,-1), C(3,4), D(-1,4)
A, B, C, D = (-3, -1), (5, -1), (3, 4), (-1, 4)
shoelace = abs(sum(p[0] * q[1] - q[0] * p[1]
                   for p, q in zip((A, B, C, D), (B, C, D, A)))) / R(2)
ab, dc, height = B[0] - A[0], C[0] - D[0], D[1] - A[1]
bank.question(4, shoelace, nums(20, 24, 30, 40, 60),
              {"24": R(ab + dc, 2) * D[1], "60": (ab + dc) * height,
               "40": ab * height, "20": dc * height})
bank.questions[4].note(shoelace == R(ab + dc, 2) * height, "(1/2)(8 + 4)(5)")

# 35: pipes of 6 and 3 hours together
bank.question(5, 1 / (R(1, 6) + R(1, 3)), nums("1.5", 2, 3, "4.5", 9),
              {"4.5": R(6 + 3, 2), "9": 6 + 3, "3": 3, "1.5": R(3, 2)})

# 36: median 14, one base 10
b = sp.Symbol("b")
other = sp.solve(sp.Eq((10 + b) / 2, 14), b)[0]
bank.question(6, other, nums(12, 18, 24, 28, 38),
              {"28": 2 * 14, "38": 2 * 14 + 10, "12": R(10 + 14, 2), "24": 10 + 14})

# 37: three-digit numbers with only odd digits
odd_only = [k for k in range(100, 1000) if all(int(d) % 2 for d in str(k))]
bank.question(7, len(odd_only), nums(15, 60, 125, 243, 450),
              {"15": 5 + 5 + 5, "60": 5 * 4 * 3, "243": 3 ** 5,
               "450": len([k for k in range(100, 1000) if k % 2])})

# 38: y = 2x - 3 and x + y = 9
meet = sp.solve([y - (2 * x - 3), x + y - 9], [x, y])
bank.question(8, (meet[x], meet[y]),
              points("(4,5)", "(0,9)", "(2,7)", "(5,4)", "(5,7)"),
              {"(0,9)": (0, 9 - 0), "(5,4)": (meet[y], meet[x]),
               "(2,7)": (sp.solve(x + 2 * x + 3 - 9, x)[0],
                         9 - sp.solve(x + 2 * x + 3 - 9, x)[0])})
bank.questions[8].note(2 * 5 - 3 == 7 and 5 + 7 != 9, "(5,7) on the first line only")

# 39: 6/sqrt(3)
bank.question(9, 6 / sqrt(3),
              exprs("2", "2~83/3", "2~83", "6~83", "18"),
              {"2": R(6, 3), "2~83/3": 6 * sqrt(3) / 9, "6~83": 6 * sqrt(3),
               "18": 6 * 3})

# 40: rectangle 10 by 6 and a semicircle on a side of 6
shapes = exprs("60 + 3~2", "60 + 4.5~2", "60 + 9~2", "60 + 18~2", "60 + 36~2")
shapes = [(t, sp.nsimplify(v)) for t, v in shapes]
bank.question(10, 10 * 6 + R(1, 2) * pi * 3 ** 2, shapes,
              {"60 + 9~2": 60 + pi * 3 ** 2, "60 + 18~2": 60 + R(1, 2) * pi * 6 ** 2,
               "60 + 36~2": 60 + pi * 6 ** 2, "60 + 3~2": 60 + pi * 3})

# 41: n(n + 1) = 156
n = sp.Symbol("n")
(pos,) = [r for r in sp.solve(n * (n + 1) - 156, n) if r > 0]
neg = [r for r in sp.solve(n * (n + 1) - 156, n) if r < 0][0]
bank.question(11, pos + (pos + 1), nums(12, 13, 25, 27, 78),
              {"12": pos, "13": pos + 1, "27": -neg + (-neg + 1), "78": R(156, 2)})

# 42: $20,000 losing 15% a year, 2 years
value = 20000 * R(85, 100) ** 2
bank.question(12, value, money("$5,550", "$14,000", "$14,450", "$17,000", "$26,450"),
              {"$14,000": 20000 - 2 * R(15, 100) * 20000,
               "$17,000": 20000 * R(85, 100), "$5,550": 20000 - value,
               "$26,450": 20000 * R(115, 100) ** 2})

# 43: chords crossing: AE = 4, EB = 6, CE = 3
ed = sp.Symbol("ed")
bank.question(13, sp.solve(4 * 6 - 3 * ed, ed)[0], nums(2, "4.5", 7, 8, 24),
              {"24": 4 * 6, "7": sp.solve(4 + 6 - (3 + ed), ed)[0],
               "2": sp.solve(4 * 3 - 6 * ed, ed)[0],
               "4.5": sp.solve(4 * ed - 6 * 3, ed)[0]})

# 44: y > 2x - 3 and y <= -x + 4
def inside(p):
    return p[1] > 2 * p[0] - 3 and p[1] <= -p[0] + 4


candidates = points("(-2,7)", "(0,-3)", "(4,-2)", "(5,2)", "(1,3)")
bank.question(14, True, [(t, inside(p)) for t, p in candidates])
q = bank.questions[14]
q.note((3 == -1 + 4), "(1,3) is on the solid line")
q.note(-3 == 2 * 0 - 3 and -3 <= 0 + 4, "(0,-3) is on the dashed line, under the solid")
q.note(7 > -2 * -1 + 4 and 7 > 2 * -2 - 3, "(-2,7) is above the solid line only")
q.note(-2 < 2 * 4 - 3 and -2 <= -4 + 4, "(4,-2) is below the dashed line only")
q.note(not (2 > 2 * 5 - 3) and not (2 <= -5 + 4), "(5,2) fails both")

# 45: cliff 60, angle of depression 30 degrees
t30 = sp.tan(pi / 6)
sights = exprs("20~83", "30", "30~83", "60~83", "120")
bank.question(15, 60 / t30, sights,
              {"20~83": 60 * t30, "30": 60 * sp.sin(pi / 6),
               "30~83": 60 * sp.cos(pi / 6), "120": 60 / sp.sin(pi / 6)})

bank.finish("zelm03")
