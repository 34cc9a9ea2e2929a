"""Elementary Algebra drill (banks/zelms02.bank): every key and every note
about a wrong choice, computed exactly with sympy."""

import re

import bankfile as b  # first: it skips the check where sympy is missing

from sympy import (Eq, FiniteSet, Rational, S, expand, factor, factor_list,
                   simplify, solve, solveset, sqrt, symbols)
from sympy.parsing.sympy_parser import (implicit_multiplication_application,
                                        parse_expr, standard_transformations)

x, y, t, b_ = symbols("x y t b")
bank = b.load("zelms02.bank")
TRANSFORMS = standard_transformations + (implicit_multiplication_application,)


def expr(text):
    """A choice written as on screen: 2x² + 5x - 12, 2(x - 3)(x + 3)."""
    t_ = text.replace("²", "**2").replace("√", "sqrt")
    return parse_expr(t_, local_dict={"x": x, "t": t},
                      transformations=TRANSFORMS)


def exprs(q):
    return {k: expr(v) for k, v in q.choices().items()}


def reals(text):
    """'5 and -4', '6 only', '√6 only' -> a set of numbers."""
    parts = re.split(r" and | only", text)
    return FiniteSet(*[expr(p) for p in parts if p.strip()])


def real_line(v):
    return solveset(v, x, S.Reals)


# 1. x/3 - 4 = 2
q = bank[1]
q.key_is(solve(Eq(x / 3 - 4, 2), x)[0], exprs(q))
q.note(2 * 3 + 4 == 10, "10 multiplies 2 by 3 before adding the 4")

# 2. (2x - 3)(x + 4)
q = bank[2]
q.key_is(expand((2 * x - 3) * (x + 4)), exprs(q))
q.note(expr(q.choice("F")) == 2 * x**2 - 12, "F drops the middle products")

# 3. $25 a month plus $0.10 a message
q = bank[3]
cost = 25 + Rational(1, 10) * t
q.key_is(cost, exprs(q))
q.note(cost.subs(t, 30) == 28, "30 messages cost $28")
q.note(b.same(expr(q.choice("A")), 25 * t + Rational(1, 10)),
       "25t + 0.10 charges $25 a message")
q.note(expr(q.choice("E")) - 25 == 10 * t, "25 + 10t charges 10 dollars")

# 4. -3x + 5 > 17
q = bank[4]
right = solveset(-3 * x + 5 > 17, x, S.Reals)
sets = {k: real_line(parse_expr(v.replace(" ", ""), local_dict={"x": x}))
        for k, v in q.choices().items()}
q.key_is(right, sets)
q.note(-3 * (-5) + 5 == 20, "check with x = -5")

# 5. rectangle 2x + 1 by x - 2, perimeter 46
q = bank[5]
xv = solve(Eq(2 * ((2 * x + 1) + (x - 2)), 46), x)[0]
q.key_is((2 * xv + 1) * (xv - 2), exprs(q))
q.note(xv == 8 and 2 * xv + 1 == 17 and xv - 2 == 6, "x = 8, 17 by 6")

# 6. 2(x + 5) = 3x - 4
q = bank[6]
q.key_is(solve(Eq(2 * (x + 5), 3 * x - 4), x)[0], exprs(q))
q.note(solve(Eq(2 * x + 5, 3 * x - 4), x) == [9], "9 from 2x + 5")
q.note(solve(Eq(2 * x + 10, 3 * x + 4), x) == [6], "6 from 3x + 4")

# 7. factor 2x^2 - 18
q = bank[7]
q.key_is(2 * x**2 - 18, exprs(q))
q.note(factor_list(2 * x**2 - 18) == (2, [(x - 3, 1), (x + 3, 1)]),
       "2(x - 3)(x + 3) is complete")
q.note(expand(expr(q.choice("A"))) == 2 * x**2 - 12 * x + 18,
       "2(x - 3)^2 has a middle term")

# 8. x + y = 11, 3x - y = 9
q = bank[8]
sol = solve([Eq(x + y, 11), Eq(3 * x - y, 9)], [x, y])
q.key_is(sol[x], exprs(q))
q.note(sol[y] == 6, "6 is y")

# 9. (x + 2)/5 = (x - 1)/2
q = bank[9]
q.key_is(solve(Eq((x + 2) / 5, (x - 1) / 2), x)[0], exprs(q))
q.note(solve(Eq(5 * (x + 2), 2 * (x - 1)), x) == [-4], "-4 the wrong way")
q.note(solve(Eq(2 * x + 2, 5 * x - 1), x) == [1], "1 from 2x + 2 = 5x - 1")
q.note(3 * 3 == 9, "9 is 3x at x = 3")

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

# 12. Ana is 3 times Ben; in 8 years twice
q = bank[12]
ben = solve(Eq(3 * b_ + 8, 2 * (b_ + 8)), b_)[0]
q.key_is(3 * ben, exprs(q))
q.note(ben == 8 and 3 * ben + 8 == 32, "8 is Ben, 32 is Ana in 8 years")

# 13. 3x - 2y = 8, x + y = 6: 2x - 3y
q = bank[13]
sol = solve([Eq(3 * x - 2 * y, 8), Eq(x + y, 6)], [x, y])
q.key_is((2 * x - 3 * y).subs(sol), exprs(q))
q.note(sol == {x: 4, y: 2}, "x = 4, y = 2")
q.note((4 * x - y).subs(sol) == 14 and 8 + 6 == 14, "14 adds them")
q.note((-2 * x + 3 * y).subs(sol) == -2, "-2 the other way round")

# 14. freight 60 mph from noon, express 80 mph from 1:00
q = bank[14]
tv = solve(Eq(80 * t, 60 * (t + 1)), t)[0]
q.key_is(tv, exprs(q))
q.note(80 * tv == 240 and 60 * (tv + 1) == 240, "both at 240 miles")
q.note(tv + 1 == 4, "4 is the freight train's time")
q.note(Rational(60, 80) == Rational(3, 4), "3/4 is 60/80")

# 15. x + 1/x = 5: x^2 + 1/x^2
q = bank[15]
root = (5 + sqrt(21)) / 2
q.note(simplify(root + 1 / root - 5) == 0, "x solves x + 1/x = 5")
value = simplify(root**2 + 1 / root**2)
q.key_is(value, exprs(q))
q.note(expand((x + 1 / x) ** 2) == x**2 + 2 + x**-2, "the middle term")
q.note(5**2 + 2 == 27 and 2 * 5 == 10, "27 adds 2, 10 doubles 5")

b.finish("zelms02", len(bank))
