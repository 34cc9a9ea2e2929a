"""The "check:" and "note:" lines of a course's banks, evaluated exactly.

    python3 check_keys.py <course-source-folder>

A question's "check: EXPR" is an exact expression (sympy) of the value of
its keyed choice: exactly one of the five choices, read as numbers from the
screen's text (√, π, ², ½, ¼, fractions, $, % and thousands commas
understood), must equal it, and that one must be the "answer:" letter. A
"note: A == B" states a claim of the solution about a wrong choice, and
must hold; choice("B") in either side stands for choice B's value. Every
problem is printed as "file:line: message".
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import bankfile as b  # noqa: E402  (sympy is checked there)
import sympy  # noqa: E402
from sympy.parsing.sympy_parser import (  # noqa: E402
    convert_xor, implicit_multiplication_application, parse_expr,
    standard_transformations)

TRANSFORMS = standard_transformations + (
    implicit_multiplication_application, convert_xor)
BANKS = [f"zelm0{n}.bank" for n in range(1, 5)] + \
    [f"zelms0{n}.bank" for n in range(1, 7)]


def value_of_text(text):
    """A choice as shown, as an exact number or expression; None when it is
    words rather than a value."""
    t = text.strip().replace(",", "").replace("$", "")
    scale = 1
    if t.endswith("%"):
        t, scale = t[:-1], sympy.Rational(1, 100)
    t = t.rstrip("°")
    t = t.replace("½", "(1/2)").replace("¼", "(1/4)").replace("²", "**2")
    t = t.replace("π", "pi")
    # √x and √(…) are square roots of what follows.
    t = re.sub(r"√\(([^()]*)\)", r"sqrt(\1)", t)
    t = re.sub(r"√([0-9A-Za-z.]+)", r"sqrt(\1)", t)
    if re.search(r"[A-Za-z]{3,}", t.replace("sqrt", "").replace("pi", "")):
        return None
    try:
        return parse_expr(t, transformations=TRANSFORMS) * scale
    except Exception:  # noqa: BLE001  a choice that is no expression
        return None


def evaluate(expression, choices):
    names = {"choice": lambda letter: choices.get(letter)}
    return parse_expr(expression, local_dict=names,
                      transformations=TRANSFORMS)


def check_question(path, q, problems):
    if not q.checks and not q.notes:
        return False
    shown = q.choices()
    values = {letter: value_of_text(text) for letter, text in shown.items()}
    for line, expression in q.checks:
        try:
            right = evaluate(expression, values)
        except Exception as error:  # noqa: BLE001
            problems.append(f"{path}:{line}: check cannot be evaluated: {error}")
            continue
        matching = [letter for letter, value in values.items()
                    if value is not None and b.same(value, right)]
        key = q.keys.get("answer")
        if matching != [key]:
            problems.append(
                f"{path}:{line}: the key is {key}, but the choices equal to "
                f"{right} are {matching or 'none'}")
    for line, claim in q.notes:
        sides = claim.split("==")
        try:
            holds = len(sides) == 2 and b.same(evaluate(sides[0], values),
                                                evaluate(sides[1], values))
        except Exception:  # noqa: BLE001
            holds = False
        if not holds:
            problems.append(f"{path}:{line}: note does not hold: {claim}")
    return True


def main():
    if len(sys.argv) != 2:
        print("usage: check_keys.py <course-source-folder>", file=sys.stderr)
        return 2
    course = Path(sys.argv[1])
    problems = []
    checked = 0
    for name in BANKS:
        path = course / "banks" / name
        if not path.exists():
            continue
        for q in b.load(name, course).values():
            checked += check_question(path, q, problems)
    if problems or b.failures:
        print("\n".join(problems + b.failures))
        print(f"check_keys: {len(problems) + len(b.failures)} problem(s)")
        return 1
    print(f"check_keys: {checked} questions checked, every check and note holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
