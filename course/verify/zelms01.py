"""Pre-Algebra drill (banks/zelms01.bank): the keys and notes that no single
exact expression states. The others stand beside their questions as
"check:" and "note:" lines, which check_keys.py evaluates."""

from fractions import Fraction as F

import bankfile as b

bank = b.load("zelms01.bank")

# 10. n odd: which is always even
q = bank[10]
forms = {"n + 2": lambda n: n + 2, "3n": lambda n: 3 * n,
         "n²": lambda n: n * n, "2n - 1": lambda n: 2 * n - 1,
         "n² + 1": lambda n: n * n + 1}
odds = range(-99, 100, 2)
always_even = {k: all(f(n) % 2 == 0 for n in odds) for k, f in forms.items()}
always_odd = {k: all(f(n) % 2 == 1 for n in odds) for k, f in forms.items()}
values = {k: always_even[v] for k, v in q.choices().items()}
q.key_is(True, values)
q.note(sum(always_odd.values()) == 4, "the other four are always odd")

# 12. cats:dogs 2:3, dogs:rabbits 4:5
q = bank[12]
ratio = F(2, 3) * F(4, 5)
values = {k: F(*map(int, v.split(" : "))) for k, v in q.choices().items()}
q.key_is(ratio, values)
q.note(F(2, 5) != ratio, "2 : 5 joins the outer numbers")

b.finish("zelms01", 2)
