"""What the check scripts of this course share: the bank reader and the
one-call-per-question checks of the bundled course (course/verify), and a
few helpers for the choices of this test."""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "course" / "verify"))

from drill_check import Bank  # noqa: E402  first: skips without sympy

import sympy as sp  # noqa: E402
from sympy.parsing.sympy_parser import (  # noqa: E402
    implicit_multiplication_application, parse_expr, standard_transformations)

TRANSFORMS = standard_transformations + (implicit_multiplication_application,)


def practice_bank(name):
    """A practice-test bank: its windows are checked for the test's
    programs, whose hint and solution windows end lower than the drill's."""
    return Bank(name)


def nums(*values):
    """Choices whose text is the number itself: 5, -1/5, 1.5."""
    return [(str(v), sp.nsimplify(v)) for v in values]


def money(*texts):
    """'$1,320' -> 1320, exactly."""
    return [(t, sp.nsimplify(t.replace("$", "").replace(",", ""))) for t in texts]


def expr(text, **names):
    """A choice written as the student reads it ('3x/2 - 12', '6~82',
    '4~2') as a sympy expression."""
    text = re.sub(r"~8(\d+)", r"sqrt(\1)", text)
    s = (text.replace("~4", "**2").replace("~2", "*pi").replace("~8", "sqrt")
         .replace("~1", "").replace("~A", ">=").replace("~B", "<="))
    local = {k: sp.Symbol(k, real=True) for k in "abknxy"}
    local.update(names)
    local["sqrt"] = sp.sqrt
    local["pi"] = sp.pi
    return parse_expr(s, local_dict=local, transformations=TRANSFORMS)


def exprs(*texts, **names):
    return [(t, expr(t, **names)) for t in texts]


def solution_set(text):
    """The real numbers x for which a choice such as 'x ~B 3' holds."""
    x = sp.Symbol("x", real=True)
    return sp.solveset(expr(text), x, sp.S.Reals)


def point(text):
    """'(14/3,0)' -> (14/3, 0), exactly."""
    return tuple(sp.Rational(v) for v in text.strip("()").split(","))


def points(*texts):
    return [(t, point(t)) for t in texts]
