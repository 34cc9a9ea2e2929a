"""Practice-test questions 18, 22 and 44: what their "check:" and "note:"
lines cannot state. Question 22's choices are clock times and question
44's inequalities; question 18 names no line in its text. The keys and notes
of the other revised questions (1, 2, 5, 11, 16, 18, 19, 23, 27, 30 and 32)
stand beside them in the banks, which check_keys.py evaluates."""

import re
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


def expr(text):
    s = text.replace("²", "**2").replace("π", "*pi").replace("≥", ">=")
    s = s.replace("≤", "<=")
    return parse_expr(s, local_dict={"x": x, "pi": pi},
                      transformations=TRANSFORMS)


def minutes(text):
    """'7:36 a.m.' -> minutes after midnight."""
    h, m = re.match(r"(\d+):(\d+) a\.m\.", text).groups()
    return int(h) * 60 + int(m)


# 18. same-side interior angles (3x + 10) and (5x - 30): the lines are
# named in the figure alone
q = question(18)
q.note(" l " not in " ".join(q.text), "no line named l")

# 22. buses every 12 and 18 minutes from 7:00
q = question(22)
q.key_is(7 * 60 + lcm(12, 18),
         {k: minutes(v) for k, v in q.choices().items()})
q.note(12 * 18 == 216 and 216 % 12 == 0 and 216 % 18 == 0 and
       216 > lcm(12, 18), "216 is a common multiple, not the least")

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

b.finish("zelm_practice", 3)
