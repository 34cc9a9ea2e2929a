"""Checks of a bank's keys written as one call per question, on top of
bankfile (which reads the bank and reports).

Each question is given as its five choices, as they stand in the bank
(markup included), with their exact values; the value the question asks
for; and the value behind every "(X is ...)" note about a wrong choice:

    bank.question(9, area, [("22", 22), ("24", 24), ...], {"48": box})

The choice texts are compared with the bank's, so a choice or key changed
in the bank and not here is reported. A question with "check:" lines in the
bank is check_keys.py's; every other one must be checked here.
"""

import bankfile as b  # first: it skips the check where sympy is missing


def same(a, b_):
    if isinstance(a, tuple) or isinstance(b_, tuple):
        return (isinstance(a, tuple) and isinstance(b_, tuple)
                and len(a) == len(b_) and all(same(x, y) for x, y in zip(a, b_)))
    return b.same(a, b_)


class Bank:
    def __init__(self, name):
        self.name = name
        self.questions = b.load(name)
        self.checked = set()

    def question(self, number, key, choices, notes=None):
        q = self.questions[number]
        letters = q.letters()
        q.texts_are({letters[i]: b.cells(text) for i, (text, _) in enumerate(choices)})
        values = {letters[i]: value for i, (_, value) in enumerate(choices)}
        right = [letter for letter in letters if same(values[letter], key)]
        if right != [q.keys["answer"]]:
            b.fail(q.where, f"keyed {q.keys['answer']}, but the choices equal "
                            f"to the computed answer {key} are {right}")
        for text, value in (notes or {}).items():
            match = [v for t, v in choices if t == text]
            q.note(len(match) == 1 and same(match[0], value),
                   f"{text!r} is {value}")
        self.checked.add(number)

    def finish(self, script):
        left = [n for n, q in self.questions.items()
                if not q.checks and n not in self.checked]
        if left:
            b.fail(self.name, f"questions {left} have no check: lines and "
                              "are not checked here")
        b.finish(script, len(self.checked))
