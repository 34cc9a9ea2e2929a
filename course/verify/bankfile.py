"""Reads course bank sources for the check scripts beside it.

A check script takes a bank with `load`, picks a question by its record
number (from 1, in file order), and states what it computes:

    q = bank[3]
    q.key_is(value_of_the_right_choice, values)    exactly one choice matches
    q.note(claim, "what the note says")            a note's claim holds
    b.finish(script_name, number_of_questions)

`values` maps each letter to the value its choice stands for; `q.choice(L)`
gives the choice's text as the student reads it, so a script can tie the
value it computes to the text on the screen. Where the windows stand on the
screen (no hint or solution window over the question's lines or its graph
prompt) is the course checker's rule, which every build runs.
"""

import re
import sys
from pathlib import Path

try:
    import sympy
except ImportError:
    print("skipped: the checks need sympy (Debian package python3-sympy)")
    sys.exit(77)

SYMBOLS = {
    "1": "°", "2": "π", "3": "|", "4": "²", "5": "½", "6": "▲", "7": "±",
    "8": "√", "9": "¼", "A": "≥", "B": "≤", "C": "÷", "D": "┴", "E": "∞",
}

# The course whose verify/ folder holds the running script: the bundled
# course's checks and those of any other course share this reader.
COURSE = Path(sys.argv[0]).resolve().parent.parent
failures = []


def cells(line):
    """The line as the screen shows it: markup dropped, symbols drawn."""
    out = []
    i = 0
    while i < len(line):
        c = line[i]
        if c in "{}@":
            i += 1
            continue
        if c == "~" and i + 1 < len(line) and line[i + 1] in SYMBOLS:
            out.append(SYMBOLS[line[i + 1]])
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


class Question:
    def __init__(self, bank, number):
        self.bank = bank
        self.number = number
        self.where = f"{bank} question {number}"
        self.keys = {}
        self.text, self.solution, self.hint = [], [], []

    def letters(self):
        return "ABCDE" if self.keys["letters"] == "A-E" else "FGHJK"

    def choices(self):
        """Letter -> shown text, from the last run of the five labels."""
        shown = [cells(line) for line in self.text]
        found = {}
        for row, line in enumerate(shown):
            for m in re.finditer(r"(?:^|(?<= ))([A-K])\.(?= |$)", line):
                found.setdefault(m.group(1), []).append((row, m.start(1)))
        letters = self.letters()
        # The last label of each letter that still keeps the five in order.
        spots = {}
        after = (10**6, 10**6)
        for letter in reversed(letters):
            options = [p for p in found.get(letter, []) if p < after]
            if not options:
                fail(self.where, f"no label {letter}.")
                return {}
            spots[letter] = max(options)
            after = spots[letter]
        ordered = sorted(spots.items(), key=lambda item: item[1])
        out = {}
        for i, (letter, (row, col)) in enumerate(ordered):
            line = shown[row]
            end = len(line)
            if i + 1 < len(ordered) and ordered[i + 1][1][0] == row:
                end = ordered[i + 1][1][1]
            out[letter] = line[col + 2:end].strip()
        return out

    def choice(self, letter):
        return self.choices()[letter]

    def key_is(self, right, values):
        """`values`: letter -> value; exactly the key's value equals `right`."""
        letters = self.letters()
        if sorted(values) != sorted(letters):
            fail(self.where, f"values given for {sorted(values)}")
            return
        matching = [l for l in letters if same(values[l], right)]
        key = self.keys["answer"]
        if matching != [key]:
            fail(self.where, f"key {key}, but the choices equal to the "
                 f"computed answer {right!r} are {matching}")

    def texts_are(self, expected):
        """The choices read exactly `expected` (letter -> shown text)."""
        got = self.choices()
        for letter, text in expected.items():
            if got.get(letter) != text:
                fail(self.where,
                     f"choice {letter} reads {got.get(letter)!r}, "
                     f"the check expects {text!r}")

    def note(self, claim, what):
        if not claim:
            fail(self.where, f"note does not hold: {what}")

    def says(self, fragment):
        """The solution or hint holds `fragment` (as shown on screen)."""
        body = " ".join(cells(l).strip() for l in self.solution + self.hint)
        body = re.sub(r"\s+", " ", body)
        if re.sub(r"\s+", " ", fragment) not in body:
            fail(self.where, f"solution does not say {fragment!r}")


def same(a, b):
    """Equal as numbers or expressions; sets and truth values compare
    as they are."""
    try:
        if isinstance(a, (bool, str, sympy.Set)) or \
                isinstance(b, (bool, str, sympy.Set)):
            return a == b
        return sympy.simplify(sympy.sympify(a) - sympy.sympify(b)) == 0
    except (TypeError, ValueError, AttributeError, sympy.SympifyError):
        return a == b


def fail(where, message):
    failures.append(f"{where}: {message}")


def strip_block(lines):
    while lines and not lines[-1].strip():
        lines.pop()
    return lines


def load(name, course=None):
    """The questions of banks/`name` of `course` (by default the course of
    the running script), by record number. Each question's "check:" and
    "note:" lines are kept with their line numbers, for check_keys.py."""
    path = (course or COURSE) / "banks" / name
    questions = []
    current = None
    block = None
    for number, line in enumerate(path.read_text().split("\n"), start=1):
        if line.startswith("#"):
            continue
        if line.startswith("==="):
            current = Question(name, len(questions) + 1)
            current.line = number
            current.checks = []
            current.notes = []
            questions.append(current)
            block = None
            continue
        if line.startswith("---"):
            block = {"--- text": current.text, "--- solution": current.solution,
                     "--- hint": current.hint}[line.strip()]
            continue
        if current is None:
            continue
        if block is None:
            if line.strip():
                k, v = line.split(":", 1)
                k, v = k.strip(), v.strip()
                if k == "check":
                    current.checks.append((number, v))
                elif k == "note":
                    current.notes.append((number, v))
                else:
                    current.keys[k] = v
        else:
            block.append(line)
    for q in questions:
        strip_block(q.text), strip_block(q.solution), strip_block(q.hint)
    return {q.number: q for q in questions}


def finish(script, count, verdict="all keys and notes hold"):
    if failures:
        print("\n".join(failures))
        print(f"{script}: {len(failures)} problem(s)")
        sys.exit(1)
    print(f"{script}: {count} questions checked, {verdict}")
