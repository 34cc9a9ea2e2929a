"""Checks of a drill bank's keys, shared by the per-bank scripts.

Each script lists, for every question of its bank, the five choices as they
stand in the bank (markup included) with their exact values, the value the
question asks for, and the value behind every "(X is ...)" note about a wrong
choice. The check reads the bank itself, so a choice or key changed in the
bank and not here is reported.
"""

import re
import sys

import sympy as sp

LETTER_SETS = {"A-E": "ABCDE", "F-K": "FGHJK"}


class Record:
    def __init__(self, chunk):
        head = dict(re.findall(r"^(topic|letters|answer|figure): *(\S+)", chunk, re.M))
        self.letters = LETTER_SETS[head["letters"]]
        self.answer = head["answer"]
        self.figure = int(head["figure"])
        text = chunk.split("--- text\n", 1)[1].split("--- solution", 1)[0]
        self.choices = choice_texts(text.rstrip("\n").split("\n"), self.letters)


def choice_texts(lines, letters):
    """The five choice texts: the question's last run of the labels "A." ...
    "E." (or "F." ... "K."), each text running to the next label."""
    joined = " ".join(lines)
    labels = [(m.group(1), m.start(1), m.end())
              for m in re.finditer(r"(?:^| )([A-K])\.(?= |$)", joined)]
    starts = [i for i, lab in enumerate(labels) if lab[0] == letters[0]]
    run = labels[starts[-1]:] if starts else []
    if "".join(lab[0] for lab in run) != letters:
        raise SystemExit(f"labels {[lab[0] for lab in run]} are not {letters}")
    ends = [lab[1] for lab in run[1:]] + [len(joined)]
    return [" ".join(joined[lab[2]:end].split()) for lab, end in zip(run, ends)]


def read_bank(path):
    text = open(path, encoding="ascii").read()
    return [Record(chunk) for chunk in text.split("=== question")[1:]]


def same(a, b):
    if isinstance(a, tuple) or isinstance(b, tuple):
        return (isinstance(a, tuple) and isinstance(b, tuple) and len(a) == len(b)
                and all(same(x, y) for x, y in zip(a, b)))
    return sp.simplify(sp.nsimplify(a) - sp.nsimplify(b)) == 0


class Bank:
    def __init__(self, path):
        self.records = read_bank(path)
        self.failures = 0
        self.checked = 0

    def fail(self, number, message):
        self.failures += 1
        print(f"question {number}: {message}")

    def question(self, number, key, choices, notes=None):
        """choices: five (text, value) pairs in bank order; key: the value the
        question asks for; notes: {choice text: value the note says it is}."""
        rec = self.records[number - 1]
        texts = [text for text, _ in choices]
        if texts != rec.choices:
            self.fail(number, f"choices in the bank {rec.choices} differ from {texts}")
        right = [i for i, (_, value) in enumerate(choices) if same(value, key)]
        if len(right) != 1:
            self.fail(number, f"{len(right)} choices equal the answer {key}")
        elif rec.letters[right[0]] != rec.answer:
            self.fail(number, f"keyed {rec.answer}, but {rec.letters[right[0]]} is right")
        for text, value in (notes or {}).items():
            match = [v for t, v in choices if t == text]
            if len(match) != 1:
                self.fail(number, f"note about {text!r}, which is not a choice")
            elif not same(match[0], value):
                self.fail(number, f"note: {text!r} is {match[0]}, not {value}")
        self.checked += 1

    def finish(self):
        if self.checked != len(self.records):
            self.fail(0, f"{self.checked} questions checked, the bank has "
                         f"{len(self.records)}")
        print(f"{self.checked} questions checked, {self.failures} problems")
        sys.exit(1 if self.failures else 0)
