"""Intermediate Algebra drill (banks/zelms03.bank): the keys and notes whose
choices are sets, equations or words. The others stand beside their
questions as "check:" and "note:" lines, which check_keys.py evaluates."""

import re

import bankfile as b  # first: it skips the check where sympy is missing

from sympy import (Abs, Eq, FiniteSet, I, Lambda, S, imageset, simplify,
                   solve, solveset, sqrt, symbols)
from sympy.parsing.sympy_parser import (implicit_multiplication_application,
                                        parse_expr, standard_transformations)

x, t = symbols("x t")
bank = b.load("zelms03.bank")
TRANSFORMS = standard_transformations + (implicit_multiplication_application,)


def expr(text):
    """A choice as on screen: 8√2, (x - 3)/(x + 2), 4 - 9i, y = x² - 2x."""
    s = text.replace(",", "").replace("²", "**2")
    s = re.sub(r"√(\d+)", r"sqrt(\1)", s)
    s = re.sub(r"(\d)i\b", r"\1*I", s)
    return parse_expr(s, local_dict={"x": x, "t": t, "I": I},
                      transformations=TRANSFORMS)


def plus_minus(text):
    """'2 ± √5' -> the set of its two values."""
    left, right = text.split(" ± ")
    return FiniteSet(expr(left) + expr(right), expr(left) - expr(right))


def real_set(text):
    """'-3 < x < 4', 'x < -3 or x > 4' -> the set of real x."""
    out = S.EmptySet
    for part in text.split(" or "):
        bounds = part.split(" < ")
        if len(bounds) == 3:
            out |= solveset(expr(bounds[0]) < x, x, S.Reals) & solveset(
                x < expr(bounds[2]), x, S.Reals)
        else:
            out |= solveset(parse_expr(part.replace(" ", ""),
                                       local_dict={"x": x}), x, S.Reals)
    return out


# 3. |2x - 1| < 7
q = bank[3]
right = solveset(Abs(2 * x - 1) < 7, x, S.Reals)
sets = {k: real_set(v) for k, v in q.choices().items()}
q.key_is(right, sets)
q.note(sets["C"] == solveset(2 * x - 1 < 7, x, S.Reals), "x < 4")
q.note(sets["D"] == solveset(Abs(2 * x - 1) > 7, x, S.Reals), "|2x - 1| > 7")
q.note(sets["B"] == solveset(Abs(2 * x + 1) < 7, x, S.Reals), "|2x + 1| < 7")
q.note(sets["E"] == imageset(Lambda(x, 2 * x), right),
       "-6 < x < 8 gives the bounds of 2x, not of x")

# 8. parabola through (-1,0), (3,0), vertex (1,-4)
q = bank[8]
curves = {k: expr(v.split("=", 1)[1]) for k, v in q.choices().items()}
fits = {k: c.subs(x, -1) == 0 and c.subs(x, 3) == 0 and c.subs(x, 1) == -4
        for k, c in curves.items()}
q.key_is(True, fits)
q.note(set(solve(curves["F"], x)) == {1, -3}, "F has intercepts 1, -3")
q.note(curves["J"].subs(x, 1) == 4 and curves["J"].coeff(x, 2) < 0,
       "J opens downward with vertex (1,4)")

# 9. x^2 - 4x - 1 = 0
q = bank[9]
right = solveset(x**2 - 4 * x - 1, x, S.Reals)
q.key_is(right, {k: plus_minus(v) for k, v in q.choices().items()})
q.note(FiniteSet(*solve(x**2 - 4 * x + 1, x)) == plus_minus("2 ± √3"),
       "2 ± √3 from 16 - 4")
q.note(plus_minus(q.choice("D")) == FiniteSet(4 + sqrt(20), 4 - sqrt(20)),
       "4 ± 2√5 does not divide by 2")
q.note(plus_minus(q.choice("E")) == FiniteSet(2 + sqrt(20), 2 - sqrt(20)),
       "2 ± 2√5 divides only the 4")

# 10. the inverse of f(x) = 3x - 6
q = bank[10]
f = 3 * x - 6
inverse = {k: expr(v.split("=", 1)[1]) for k, v in q.choices().items()}
works = {k: simplify(g.subs(x, f) - x) == 0 for k, g in inverse.items()}
q.key_is(True, works)
q.note(b.same(inverse["H"], x / 3 + 6), "x/3 + 6: the wrong order")
q.note(b.same(inverse["J"], 1 / f), "1/(3x - 6) is 1/f(x)")

# 12. x/(x - 3) = 3/(x - 3) + 2
q = bank[12]
sols = solveset(Eq(x / (x - 3), 3 / (x - 3) + 2), x, S.Reals)
q.key_is(True, {k: (v == "There is no solution.") == (sols == S.EmptySet)
                for k, v in q.choices().items()})
q.note(solve(Eq(x, 3 + 2 * (x - 3)), x) == [3], "clearing gives x = 3")

b.finish("zelms03", 5)
