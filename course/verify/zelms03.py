"""Intermediate Algebra drill (banks/zelms03.bank): every key and every note
about a wrong choice, computed exactly with sympy."""

import re

import bankfile as b  # first: it skips the check where sympy is missing

from sympy import (Abs, Eq, FiniteSet, I, Lambda, Rational, S, expand,
                   imageset, rem, simplify, solve, solveset, sqrt, symbols)
from sympy.parsing.sympy_parser import (implicit_multiplication_application,
                                        parse_expr, standard_transformations)

x, t, r = symbols("x t r")
bank = b.load("zelms03.bank")
TRANSFORMS = standard_transformations + (implicit_multiplication_application,)


def expr(text):
    """A choice as on screen: 8√2, (x - 3)/(x + 2), 4 - 9i, y = x² - 2x."""
    s = text.replace(",", "").replace("²", "**2")
    s = re.sub(r"√(\d+)", r"sqrt(\1)", s)
    s = re.sub(r"(\d)i\b", r"\1*I", s)
    return parse_expr(s, local_dict={"x": x, "t": t, "I": I},
                      transformations=TRANSFORMS)


def exprs(q):
    return {k: expr(v) for k, v in q.choices().items()}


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


# 1. sqrt(50) + sqrt(18)
q = bank[1]
q.key_is(sqrt(50) + sqrt(18), exprs(q))
q.note(b.same(expr(q.choice("A")), sqrt(50 + 18)), "√68 adds under")
q.note(b.same(sqrt(50) - sqrt(18), expr(q.choice("B"))), "2√2 subtracts")

# 2. f(x) = 5 - x^2 at -3
q = bank[2]
q.key_is(5 - (-3) ** 2, exprs(q))
q.note(5 + 9 == 14 and 5 - 2 * 3 == -1, "14 and -1")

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

# 4. (2 + 3i)(2 - 3i)
q = bank[4]
q.key_is(expand((2 + 3 * I) * (2 - 3 * I)), exprs(q))
q.note(4 - 9 == -5, "-5 takes i^2 as +1")
q.note(2 * 2 == 4, "4 multiplies the first terms")
q.note(b.same(expr(q.choice("K")), 4 - 9 * I), "4 - 9i writes 9i^2 as 9i")

# 5. (x^2 - 9)/(x^2 + 5x + 6)
q = bank[5]
q.key_is((x**2 - 9) / (x**2 + 5 * x + 6), exprs(q))

# 6. arithmetic: a4 = 17, a9 = 42; a20
q = bank[6]
d = Rational(42 - 17, 5)
q.key_is(17 + 16 * d, exprs(q))
q.note(17 - 3 * d == 2 and 2 + 20 * d == 102, "102 counts 20 steps")

# 7. 500 doubling every 3 hours, 12 hours
q = bank[7]
q.key_is(500 * 2 ** (12 // 3), exprs(q))
q.note(500 * 4 == 2000 and 500 * 12 == 6000 and 500 * 2**5 == 16000,
       "2,000, 6,000 and 16,000")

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

# 11. remainder of x^2 + 3x - 5 by x - 2
q = bank[11]
p = x**2 + 3 * x - 5
q.key_is(rem(p, x - 2, x), exprs(q))
q.note(expand((x - 2) * (x + 5) + 5) == p, "the division")
q.note(p.subs(x, -2) == -7 and rem(p, x + 2, x) == -7, "-7 is p(-2)")
q.note(p.subs(x, 0) == -5, "-5 is the constant term")
q.note((3 * x - 5).subs(x, 2) == 1, "1 leaves out the x^2 term")

# 12. x/(x - 3) = 3/(x - 3) + 2
q = bank[12]
sols = solveset(Eq(x / (x - 3), 3 / (x - 3) + 2), x, S.Reals)
q.key_is(True, {k: (v == "There is no solution.") == (sols == S.EmptySet)
                for k, v in q.choices().items()})
q.note(solve(Eq(x, 3 + 2 * (x - 3)), x) == [3], "clearing gives x = 3")

# 13. geometric: a2 = 12, a5 = 324; a1
q = bank[13]
ratios = [v for v in solve(Eq(12 * r**3, 324), r) if v.is_real]
q.key_is(12 / ratios[0], exprs(q))
q.note(ratios == [3] and [4 * 3**k for k in range(5)] ==
       [4, 12, 36, 108, 324], "r = 3; 4, 12, 36, 108, 324")
q.note(12 - Rational(324 - 12, 3) == -92, "-92 treats it as arithmetic")

# 14. h = -16t^2 + 64t + 5: greatest height
q = bank[14]
h = -16 * t**2 + 64 * t + 5
top = solve(h.diff(t), t)[0]
q.key_is(h.subs(t, top), exprs(q))
q.note(top == 2, "2 is the time")
q.note(16 * 4 + 64 * 2 + 5 == 197, "197 takes -16(2)^2 as +64")

# 15. integers with |x - 3| + |x + 2| = 5
q = bank[15]
count = sum(1 for n in range(-1000, 1001) if abs(n - 3) + abs(n + 2) == 5)
values = {k: (v if not v[0].isdigit() else int(v))
          for k, v in q.choices().items()}
q.key_is(count, values)
q.note(all(abs(n - 3) + abs(n + 2) > 5 for n in range(-1000, 1001)
           if n < -2 or n > 3), "more than 5 outside")
q.note(count == 6 and len({-2, 3}) == 2, "2 counts only the ends")
q.note(solveset(Abs(x - 3) + Abs(x + 2) - 5, x, S.Reals).measure == 5,
       "infinitely many real solutions, the interval -2 to 3")

b.finish("zelms03", len(bank))
