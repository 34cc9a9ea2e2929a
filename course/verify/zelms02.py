"""Elementary Algebra drill (banks/zelms02.bank): the keys and notes whose
choices are inequalities and sets. The others stand beside their questions as
"check:" and "note:" lines, which check_keys.py evaluates."""

import re

import bankfile as b  # first: it skips the check where sympy is missing

from sympy import Eq, FiniteSet, S, factor, solve, solveset, symbols
from sympy.parsing.sympy_parser import (implicit_multiplication_application,
                                        parse_expr, standard_transformations)

x, t = symbols("x t")
bank = b.load("zelms02.bank")
TRANSFORMS = standard_transformations + (implicit_multiplication_application,)


def expr(text):
    """A choice written as on screen: 2x² + 5x - 12, 2(x - 3)(x + 3)."""
    t_ = text.replace("²", "**2").replace("√", "sqrt")
    return parse_expr(t_, local_dict={"x": x, "t": t},
                      transformations=TRANSFORMS)


def reals(text):
    """'5 and -4', '6 only', '√6 only' -> a set of numbers."""
    parts = re.split(r" and | only", text)
    return FiniteSet(*[expr(p) for p in parts if p.strip()])


def real_line(v):
    return solveset(v, x, S.Reals)


# 4. -3x + 5 > 17
q = bank[4]
right = solveset(-3 * x + 5 > 17, x, S.Reals)
sets = {k: real_line(parse_expr(v.replace(" ", ""), local_dict={"x": x}))
        for k, v in q.choices().items()}
q.key_is(right, sets)
q.note(-3 * (-5) + 5 == 20, "check with x = -5")

# 10. x^2 = 6x
q = bank[10]
right = solveset(x**2 - 6 * x, x, S.Reals)
q.key_is(right, {k: reals(v) for k, v in q.choices().items()})
q.note(solve(Eq(x, 6), x) == [6], "dividing by x leaves 6 only")

# 11. x^2 - x - 20 = 0
q = bank[11]
right = solveset(x**2 - x - 20, x, S.Reals)
q.key_is(right, {k: reals(v) for k, v in q.choices().items()})
q.note(factor(x**2 - x - 20) == (x - 5) * (x + 4), "the factors")

b.finish("zelms02", 3)
