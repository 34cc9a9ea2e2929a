"""Practice-test questions 1, 2, 5, 11, 16, 18, 19, 22, 23, 27, 30, 32 and
44 (the ones whose wording or figure was last revised): every key and every
note about a wrong choice, computed exactly."""

import re
from fractions import Fraction as F
from math import lcm

import bankfile as b  # first: it skips the check where sympy is missing

from sympy import S, pi, solveset, symbols
from sympy.parsing.sympy_parser import (implicit_multiplication_application,
                                        parse_expr, standard_transformations)

x = symbols("x")
TRANSFORMS = standard_transformations + (implicit_multiplication_application,)
banks = [b.load(f"zelm0{k}.bank") for k in range(1, 5)]


def question(number):
    """Practice question 1 to 60: record (number - 1) mod 15 of its bank."""
    q = banks[(number - 1) // 15][(number - 1) % 15 + 1]
    q.where = f"practice question {number}"
    return q


def num(text):
    """$12, 1/16, 95°, 78.80 -> an exact number."""
    t = text.replace("$", "").replace("°", "").replace(",", "")
    return F(t)


def numeric(q):
    return {k: num(v) for k, v in q.choices().items()}


def expr(text):
    s = text.replace("²", "**2").replace("π", "*pi").replace("≥", ">=")
    s = s.replace("≤", "<=")
    return parse_expr(s, local_dict={"x": x, "pi": pi},
                      transformations=TRANSFORMS)


def minutes(text):
    """'7:36 a.m.' -> minutes after midnight."""
    h, m = re.match(r"(\d+):(\d+) a\.m\.", text).groups()
    return int(h) * 60 + int(m)


# 1. 18 - 4(3) + 2
q = question(1)
q.key_is(18 - 4 * 3 + 2, numeric(q))
q.note((18 - 4) * 3 + 2 == 44, "44 works from left to right")
q.note(18 - (12 + 2) == 4, "4 subtracts the 2")

# 2. spinners 1-8 and 6-11: the same number
q = question(2)
pairs = [(a, c) for a in range(1, 9) for c in range(6, 12)]
q.key_is(F(sum(a == c for a, c in pairs), len(pairs)), numeric(q))
q.note(len(pairs) == 8 * 6 == 48, "48 pairs")
q.note(F(3, 8) == num(q.choice("J")), "3/8 is the left spinner's 6, 7, 8")

# 5. $80 jacket, 15% off
q = question(5)
q.key_is(80 - F(15, 100) * 80, numeric(q))
q.note(F(15, 100) * 80 == 12 and F(85, 100) * 80 == 68, "0.15(80), 0.85(80)")
q.note(80 - 15 == 65, "$65 takes off 15 dollars")

# 11. 42 pages in 3 minutes: 10 minutes
q = question(11)
q.key_is(F(42, 3) * 10, numeric(q))
q.note(F(42, 3) == 14 and 42 * 10 == 420, "14 a minute; 420 = 42(10)")

# 16. 3 cups for 24 cookies: 40 cookies
q = question(16)
q.key_is(F(3, 24) * 40, numeric(q))
q.note(3 + (40 - 24) == 19, "19 adds the 16 extra cookies")

# 18. same-side interior angles (3x + 10) and (5x - 30)
q = question(18)
xs = solveset(3 * x + 10 + 5 * x - 30 - 180, x, S.Reals)
xv = list(xs)[0]
q.key_is(max(3 * xv + 10, 5 * xv - 30), numeric(q))
q.note(xv == 25 and {3 * xv + 10, 5 * xv - 30} == {85, 95}, "85 and 95")
q.note(list(solveset(3 * x + 10 - (5 * x - 30), x, S.Reals)) == [20],
       "setting the angles equal gives x = 20")
q.note(" l " not in " ".join(q.text), "no line named l")

# 19. mean 84 of 5 tests; 6th for a mean of 85
q = question(19)
q.key_is(6 * 85 - 5 * 84, numeric(q))

# 22. buses every 12 and 18 minutes from 7:00
q = question(22)
q.key_is(7 * 60 + lcm(12, 18),
         {k: minutes(v) for k, v in q.choices().items()})
q.note(12 * 18 == 216 and 216 % 12 == 0 and 216 % 18 == 0 and
       216 > lcm(12, 18), "216 is a common multiple, not the least")

# 23. rectangle 16 by 8, two circles of diameter 8
q = question(23)
q.key_is(16 * 8 - 2 * pi * 4**2, {k: expr(v) for k, v in q.choices().items()})

# 27. 4 red, 6 blue, 5 green: two red without replacement
q = question(27)
q.key_is(F(4, 15) * F(3, 14), numeric(q))
q.note(F(4, 15) ** 2 == num(q.choice("D")), "16/225 puts the first back")

# 30. similar triangles, scale 3/2, area 24
q = question(30)
q.key_is(24 * F(3, 2) ** 2, numeric(q))
q.note(24 * F(3, 2) == 36, "36 multiplies by 3/2 only")

# 32. AC = BC, angle CBD = 115: angle ACB
q = question(32)
abc = 180 - 115
q.key_is(180 - 2 * abc, numeric(q))

# 44. x < -1 or x > 3
q = question(44)
right = solveset(x < -1, x, S.Reals) | solveset(x > 3, x, S.Reals)
sets = {k: solveset(expr(v), x, S.Reals) for k, v in q.choices().items()}
q.key_is(right, sets)
q.note(sets["F"] == solveset((x + 1) * (x - 3) < 0, x, S.Reals),
       "F is (x + 1)(x - 3) < 0, between the zeros")
q.note(sets["G"] == solveset(x < -3, x, S.Reals) |
       solveset(x > 1, x, S.Reals), "G: x < -3 or x > 1")
q.note(sets["H"] == S.Reals, "H holds for every x")
q.note(sets["K"] == right | {-1, 3}, "K takes in -1 and 3")
q.note(sets["J"] != solveset(abs(x - 1) <= 3, x, S.Reals),
       "the set is not question 29's")

b.finish("zelm_practice", 13)
