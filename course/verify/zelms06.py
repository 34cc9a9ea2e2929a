"""Exact check of the Trigonometry drill bank (zelms06.bank): question 5,
whose choices are expressions in sin x and cos x. The others stand beside
their questions as "check:" and "note:" lines, which check_keys.py
evaluates."""

from drill_check import Bank  # first: it skips where sympy is missing

import sympy as sp
from sympy import cos, sin, tan

x = sp.symbols("x", real=True)
bank = Bank("zelms06.bank")


# 5: (1 - cos^2 x) / (sin x cos x)
bank.question(5, (1 - cos(x)**2) / (sin(x) * cos(x)),
              [("1", 1), ("sin x", sin(x)), ("cos x", cos(x)), ("tan x", tan(x)),
               ("cos x / sin x", cos(x) / sin(x))],
              {"cos x / sin x": 1 / (sin(x) / cos(x))})

bank.finish("zelms06.py")
