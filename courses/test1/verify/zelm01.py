"""Exact check of practice test #1, bank 1 (questions 1 to 15)."""

from checks import expr, exprs, money, nums, practice_bank  # first

import sympy as sp
from sympy import Rational as R

a, b, n, x, y = sp.symbols("a b n x y", real=True)
bank = practice_bank("zelm01.bank")

# 1: |3 - 9| - |-4|
bank.question(1, abs(3 - 9) - abs(-4), nums(-10, -2, 2, 10, 16),
              {"-2": (3 - 9) - (-4), "10": abs(3 - 9) - (-4),
               "-10": (3 - 9) - abs(-4), "16": 3 + 9 + 4})

# 2: 12 oz for $3.60, 18 oz for $4.86: how much less an ounce
small, large = R(360, 100) / 12, R(486, 100) / 18
bank.question(2, small - large,
              money("$0.03", "$0.07", "$0.27", "$0.30", "$1.26"),
              {"$0.30": small, "$0.27": large, "$1.26": R(486 - 360, 100),
               "$0.07": R(126, 100) / 18})

# 3: (a - b)/(a + b) at a = 3, b = -2
at = {a: 3, b: -2}
bank.question(3, ((a - b) / (a + b)).subs(at), nums("-5", "-1/5", "1/5", 1, 5),
              {"1": R(3 - 2, 1), "1/5": ((a + b) / (a - b)).subs(at),
               "-5": ((b - a) / (a + b)).subs(at),
               "-1/5": ((a + b) / (b - a)).subs(at)})

# 4: rent 40%, food 15% of $2,400
income = 2400
rent, food = R(40, 100) * income, R(15, 100) * income
bank.question(4, rent - food, money("$25", "$360", "$600", "$960", "$1,320"),
              {"$25": 40 - 15, "$360": food, "$960": rent, "$1,320": rent + food})

# 5: 32 students, 3/8 walk, 1/4 of the rest ride bicycles
walk = R(3, 8) * 32
rest = 32 - walk
bank.question(5, R(1, 4) * rest, nums(5, 8, 12, 15, 20),
              {"8": R(1, 4) * 32, "12": walk, "20": rest,
               "15": rest - R(1, 4) * rest})

# 6: "5 less than twice a number n"
bank.question(6, 2 * n - 5,
              exprs("5 - 2n", "2(n - 5)", "5n - 2", "2n + 5", "2n - 5"),
              {"5 - 2n": 5 - 2 * n, "2(n - 5)": 2 * (n - 5),
               "5n - 2": 5 * n - 2, "2n + 5": 2 * n + 5})

# 7: (-3)^2 - 4^2
bank.question(7, (-3) ** 2 - 4 ** 2, nums(-25, -14, -7, 7, 25),
              {"-25": -9 - 16, "-14": 2 * (-3) - 2 * 4, "7": 16 - 9,
               "25": 9 + 16})

# 8: which point lies on y = 3x - 4
points = ["(0,4)", "(1,7)", "(3,-3)", "(3,5)", "(5,3)"]


def on(line, point):
    px, py = (int(v) for v in point.strip("()").split(","))
    return sp.simplify(line.subs(x, px) - py) == 0


bank.question(8, True, [(p, on(3 * x - 4, p)) for p in points])
q = bank.questions[8]
q.note(on(0 * x + 4, "(0,4)") and not on(3 * x - 4, "(0,4)"),
       "(0,4) takes the y-intercept as +4")
q.note(on(3 * x + 4, "(1,7)"), "(1,7) fits y = 3x + 4")
q.note(on(x / 3 - 4, "(3,-3)"), "(3,-3) fits y = x/3 - 4")

# 9: sides 5 and 9: which third side closes a triangle
def triangle(c):
    return 5 + 9 > c and 5 + c > 9 and 9 + c > 5


bank.question(9, True, [(str(c), triangle(c)) for c in (3, 4, 10, 14, 15)])
q = bank.questions[9]
q.note(5 + 4 == 9 and 5 + 9 == 14, "4 and 14 lie flat")

# 10: 3 square yards in square feet
bank.question(10, 3 * 3 ** 2, nums(9, 27, 36, 81, 108),
              {"9": 3 * 3, "36": 3 * 12, "108": 3 * 36, "81": (3 * 3) ** 2})

# 11: the pairs (1,7), (2,10), (3,13), (4,16)
pairs = [(1, 7), (2, 10), (3, 13), (4, 16)]
rules = ["y = x + 6", "y = 7x", "y = 3x + 7", "y = 4x + 3", "y = 3x + 4"]


def rule(text):
    return expr(text.split("=", 1)[1])


def fits(text, some):
    return all(rule(text).subs(x, px) == py for px, py in some)


bank.question(11, True, [(t, fits(t, pairs)) for t in rules])
q = bank.questions[11]
for t in ("y = x + 6", "y = 7x", "y = 4x + 3"):
    q.note(fits(t, pairs[:1]) and not fits(t, pairs[1:2]),
           f"{t} fits (1,7) only")
q.note(rule("y = 3x + 7").subs(x, 0) == pairs[0][1], "3x + 7 adds the first y")

# 12: man 6 ft, shadow 4 ft; tree's shadow 18 ft
bank.question(12, 18 * R(6, 4), nums(12, 20, 24, 27, 108),
              {"12": 18 * R(4, 6), "20": 18 + (6 - 4), "24": 18 + 6,
               "108": 6 * 18})

# 13: 10:45 a.m. to 2:20 p.m.
def span(text):
    h, _, m, _ = text.split()
    return int(h) * 60 + int(m)


times = ["3 hours 25 minutes", "3 hours 35 minutes", "4 hours 25 minutes",
         "4 hours 35 minutes", "8 hours 25 minutes"]
bank.question(13, (14 * 60 + 20) - (10 * 60 + 45), [(t, span(t)) for t in times],
              {"4 hours 25 minutes": (14 - 10) * 60 + (45 - 20),
               "4 hours 35 minutes": (14 - 10) * 60 + (80 - 45),
               "3 hours 25 minutes": (13 - 10) * 60 + (45 - 20),
               "8 hours 25 minutes": (22 * 60 + 45) - (14 * 60 + 20)})

# 14: 3a - 2b = 12, b in terms of a
solved = sp.solve(sp.Eq(3 * a - 2 * b, 12), b)[0]
forms = ["b = (12 - 3a)/2", "b = (3a + 12)/2", "b = 3a - 6", "b = (3a - 12)/2",
         "b = 3a/2 - 12"]
bank.question(14, solved, [(t, expr(t.split("=")[1])) for t in forms],
              {"b = (12 - 3a)/2": (12 - 3 * a) / 2,
               "b = (3a + 12)/2": (3 * a + 12) / 2,
               "b = 3a - 6": 3 * a - R(12, 2), "b = 3a/2 - 12": 3 * a / 2 - 12})
bank.questions[14].note(solved.subs(a, 6) == 3, "a = 6 gives b = 3")

# 15: dot plot: 3 with 0, 7 with 1, 5 with 2, 3 with 3, 2 with 4
counts = {0: 3, 1: 7, 2: 5, 3: 3, 4: 2}
values = sorted(v for v, k in counts.items() for _ in range(k))
total = sum(values)
bank.question(15, R(total, len(values)), nums(1, "1.5", "1.7", 4, "6.8"),
              {"1": max(counts, key=counts.get),
               "1.5": R(values[9] + values[10], 2),
               "4": max(values) - min(values), "6.8": R(total, len(counts))})

bank.finish("zelm01")
