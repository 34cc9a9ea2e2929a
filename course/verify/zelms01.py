"""Pre-Algebra drill (banks/zelms01.bank): every key and every note about a
wrong choice, computed exactly."""

from fractions import Fraction as F
from itertools import permutations
from math import comb, factorial, gcd, lcm
from statistics import median, mode

import bankfile as b

bank = b.load("zelms01.bank")


def num(text):
    """A numeric choice as shown: 1,584  $70.00  45%  17/12  -2.5"""
    t = text.replace(",", "").replace("$", "")
    scale = F(1, 100) if t.endswith("%") else 1
    return F(t.rstrip("%")) * scale


def numeric(q):
    return {k: num(v) for k, v in q.choices().items()}


# 1. -3 - (-8) + 2(-4)
q = bank[1]
q.key_is(-3 - (-8) + 2 * (-4), numeric(q))
q.note(-3 - 8 + 2 * (-4) == -19, "-19 reads -(-8) as -8")
q.note((-3 - (-8) + 2) * (-4) == -28, "-28 adds before multiplying")

# 2. 2/3 + 3/4
q = bank[2]
q.key_is(F(2, 3) + F(3, 4), numeric(q))
q.note(F(2 + 3, 3 + 4) == num(q.choice("F")), "5/7 adds tops and bottoms")

# 3. distance from -2.5 to 1.75
q = bank[3]
q.key_is(F("1.75") - F("-2.5"), numeric(q))
q.note(F("2.5") - F("1.75") == num(q.choice("A")), "0.75 is 2.5 - 1.75")

# 4. 5 - 2(3 - 7)^2 / 8
q = bank[4]
q.key_is(5 - F(2 * (3 - 7) ** 2, 8), numeric(q))
q.note(5 - F(2 * -((3 - 7) ** 2), 8) == 9, "9 takes (-4)^2 as -16")
q.note(F((5 - 2) * (3 - 7) ** 2, 8) == 6, "6 subtracts 5 - 2 first")
q.note(5 - F((2 * (3 - 7)) ** 2, 8) == -3, "-3 squares 2(-4)")
q.note(F(2 * (3 - 7) ** 2, 8) == 4, "4 stops before the subtraction")

# 5. median of 4, 9, 20, 2, 9, 7
q = bank[5]
data = [4, 9, 20, 2, 9, 7]
q.key_is(F(median(data)), numeric(q))
q.note(sorted(data) == [2, 4, 7, 9, 9, 20], "the ordered list")
q.note(F(data[2] + data[3], 2) == 11, "11 is the unsorted middle pair")
q.note(F(sum(data), len(data)) == F("8.5") and sum(data) == 51,
       "8.5 is the mean, 51/6")
q.note(mode(data) == 9, "9 is the mode")
q.note(max(data) - min(data) == 18, "18 is the range")

# 6. cost 40, price 58: percent increase
q = bank[6]
q.key_is(F(58 - 40, 40), numeric(q))
q.note(round(F(18, 58) * 100) == 31, "31% is 18/58")
q.note(F(58, 40) == F(145, 100), "145% is 58 as a percent of 40")

# 7. books 6, 9, 4, 12, 9: D's share
q = bank[7]
books = [6, 9, 4, 12, 9]
q.key_is(F(12, sum(books)), numeric(q))
q.note(F(1, 5) == F(20, 100), "20% is an equal share of five")

# 8. GCF of 84 and 126
q = bank[8]
q.key_is(gcd(84, 126), numeric(q))
q.note(84 == 2 * 2 * 3 * 7 and 126 == 2 * 3 * 3 * 7, "the factorizations")
q.note(84 % 21 == 0 and 126 % 21 == 0 and 21 < gcd(84, 126),
       "21 is a common factor, not the greatest")
q.note(lcm(84, 126) == 252, "252 is the least common multiple")

# 9. 20% off gives $56: the old price
q = bank[9]
q.key_is(F(56) / F("0.80"), numeric(q))
q.note(56 * F("1.20") == F("67.20"), "$67.20 adds 20% of $56")
q.note(56 * F("0.80") == F("44.80"), "$44.80 takes 20% off $56")
q.note(56 + 20 == 76, "$76.00 adds 20 dollars")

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

# 11. P(red) 1/3, P(blue) 1/4, 10 green: how many marbles
q = bank[11]
total = 10 / (1 - F(1, 3) - F(1, 4))
q.key_is(total, numeric(q))
q.note(total / 3 == 8 and total / 4 == 6, "8 red and 6 blue")

# 12. cats:dogs 2:3, dogs:rabbits 4:5
q = bank[12]
ratio = F(2, 3) * F(4, 5)
values = {k: F(*map(int, v.split(" : "))) for k, v in q.choices().items()}
q.key_is(ratio, values)
q.note(F(2, 5) != ratio, "2 : 5 joins the outer numbers")

# 13. president, vice president, secretary from 8
q = bank[13]
ways = sum(1 for _ in permutations(range(8), 3))
q.key_is(ways, numeric(q))
q.note(comb(8, 3) == 56 and ways // factorial(3) == 56,
       "56 counts groups of 3")
q.note(8 ** 3 == 512, "512 = 8(8)(8)")
q.note(8 * 3 == 24, "24 is 8(3)")
q.note(8 + 7 + 6 == 21, "21 adds 8 + 7 + 6")

# 14. 12 boys average 78, 18 girls average 88
q = bank[14]
q.key_is(F(12 * 78 + 18 * 88, 30), numeric(q))
q.note(12 * 78 == 936 and 18 * 88 == 1584, "the two totals")
q.note(F(78 + 88, 2) == 83, "83 is halfway")
q.note(F(18 * 78 + 12 * 88, 30) == 82, "82 swaps the group sizes")

# 15. the 100th digit of 3/7
q = bank[15]
digits = []
r = 3
for _ in range(101):
    r *= 10
    digits.append(r // 7)
    r %= 7
q.key_is(F(digits[99]), numeric(q))
q.note("".join(map(str, digits[:12])) == "428571428571", "the block")
q.note(digits[95] == 1, "1 is the 96th digit")
q.note(digits[96:99] == [4, 2, 8], "4, 2, 8 are the 97th to 99th")

b.finish("zelms01", len(bank))
