#!/usr/bin/python3
"""Checks what the screen reader spoke on the student's road (road.keys).

usage: check_road.py TRANSCRIPT GOLDEN BANK_SOURCE
       check_road.py --spoken TRANSCRIPT     (prints the golden form)

The transcript has one line per key pressed and per utterance, with times.
Its golden form keeps the keys and what the suite made the reader say, in
order, without the times, the reader's echo of each key, its start and end,
and the seconds of the time left (which depend on how fast the run went).
"""
import re
import sys

LINE = re.compile(r"^\[\s*([+-]?\d+\.\d+)\] (SAY |KEY |TYPE|START|END )\s?(.*)$")
ECHO = re.compile(r"^(space|return|escape|F\d+|[a-z]|'\\n')$")
# A message shown only while a file is written: whether the reader catches it
# depends on how fast the disk is.
PASSING = re.compile(r"^(UPDATING|CLEARING)$")


def entries(path):
    """(seconds, kind, text) for each line of the transcript from START."""
    out, started = [], False
    for line in open(path, encoding="utf-8"):
        m = LINE.match(line.rstrip("\n"))
        if not m:
            continue
        t, kind, text = float(m.group(1)), m.group(2).strip(), m.group(3)
        if kind == "START":
            started = True
            continue
        if started and kind != "END":
            out.append((t, kind, text))
    return out


def spoken(entries_):
    """The golden form: keys and the suite's own utterances."""
    lines = []
    typing = False  # the reader echoes typed letters as they come
    for _, kind, text in entries_:
        if kind in ("KEY", "TYPE"):
            typing = kind == "TYPE"
        if kind == "SAY" and (typing or ECHO.match(text) or PASSING.match(text) or text.startswith(
                ("Information The child process", "Screen reader off"))):
            continue
        text = re.sub(r"(TIME LEFT: \d+ minutes?)( \d+ seconds?)?", r"\1", text)
        lines.append(f"{kind} {text}")
    return lines


def questions(bank, count):
    """The first `count` questions' text lines, as word lists per line."""
    blocks = open(bank, encoding="utf-8").read().split("=== question")[1:]
    out = []
    for block in blocks[:count]:
        text = block.split("--- text\n", 1)[1].split("\n---", 1)[0]
        # A symbol's words are the golden file's to check; here the words
        # around it.
        out.append([[w for w in l.split() if "~" not in w]
                    for l in text.split("\n") if l.strip()])
    return out


def first_lines(bank, count):
    blocks = open(bank, encoding="utf-8").read().split("=== question")[1:]
    return [b.split("--- text\n", 1)[1].split("\n", 1)[0] for b in blocks[:count]]


def longest_plain_run(line):
    """The longest run of words without a symbol: spoken as written."""
    runs, run = [], []
    for w in line.split():
        if "~" in w:
            runs.append(run)
            run = []
        else:
            run.append(w)
    runs.append(run)
    return " ".join(max(runs, key=len))


def main(argv):
    if argv[1] == "--spoken":
        print("\n".join(spoken(entries(argv[2]))))
        return 0
    transcript, golden, bank = argv[1:4]
    es = entries(transcript)
    says = [(t, text) for t, kind, text in es if kind == "SAY"]
    keys = [(t, text) for t, kind, text in es if kind in ("KEY", "TYPE")]
    problems = []

    def after_key(n, name):
        """The utterances after the n-th press (from 0) of key `name` and
        before the next key."""
        presses = [i for i, (_, k) in enumerate(keys) if k == name]
        i = presses[n]
        start = keys[i][0]
        end = keys[i + 1][0] if i + 1 < len(keys) else 1e9
        return [s for t, s in says if start <= t < end and not ECHO.match(s)]

    # Questions 1 to 6 of the test: the key that brings each one makes the
    # reader speak its text and its choices once, line after line in order.
    # The test runs from the menu's "a" to the Escape after question 5.
    test_start = next(t for t, k in keys if k == "a")
    d_at = next(t for t, k in keys if k == "d")
    test_end = next(t for t, k in keys if k == "Escape" and t > d_at)
    bank_first_lines = first_lines(bank, 6)
    bringers = [("space", 1), ("c", 0), ("f", 0), ("s", 0), ("h", 0), ("d", 0)]
    for q, (words, (key, n)) in enumerate(zip(questions(bank, 6), bringers), 1):
        heard = after_key(n, key)
        text = " ".join(heard)
        if len(heard) != 1 or text.count(f"QUESTION: {q:02d}") != 1:
            problems.append(f"question {q}: not one utterance after {key}: {heard}")
            continue
        at = 0
        for line in words:
            for w in line:
                found = text.find(w, at)
                if found < 0:
                    problems.append(f"question {q}: {w!r} not spoken in order")
                    break
                at = found + len(w)
        first = longest_plain_run(bank_first_lines[q - 1])
        elsewhere = sum(s.count(first) for t, s in says if test_start <= t < test_end)
        if elsewhere != 1:
            problems.append(f"question {q}: its first line spoken {elsewhere} times")

    def expect(what, heard, *texts):
        for t in texts:
            if not any(t in h for h in heard):
                problems.append(f"{what}: {t!r} not spoken; heard {heard}")

    expect("the marked choice", after_key(1, "space") + after_key(0, "d"),
           "MARKED: SKIP", "MARKED: F")
    expect("the figure", after_key(0, "F9"), "THE FIGURE IN WORDS", "spinner")
    # Back from the figure: the rows it covered, not the question again.
    expect("back from the figure", after_key(2, "space"), "FIGURE IN WORDS")
    expect("the time", after_key(0, "F7"), "TIME LEFT: 59 minutes")
    expect("a right answer explained", after_key(1, "F1"),
           "MY CHOICE: C CORRECT CHOICE: C RIGHT")
    expect("its solution", after_key(0, "F5"), "SOLUTION", "4(3) = 12")
    expect("a wrong answer explained", after_key(4, "space"),
           "MY CHOICE: F CORRECT CHOICE: G WRONG")
    expect("the score report", after_key(5, "space"), "Percent Correct")
    expect("the drill's hint", after_key(0, "F2"), "HINT")
    expect("the drill's solution", after_key(2, "a"),
           "MY CHOICE A : CORRECT CHOICE C : WRONG")

    # Thirty seconds of thought on question 4: nothing is spoken after what
    # the skip brought.
    s_at = next(t for t, k in keys if k == "s")
    f7_at = next(t for t, k in keys if k == "F7")
    late = [s for t, s in says if s_at + 2.0 < t < f7_at]
    if late:
        problems.append(f"spoken while the student thought: {late}")

    want = open(golden, encoding="utf-8").read().splitlines()
    got = spoken(es)
    if got != want:
        import difflib
        problems.append("the transcript differs from the golden file:\n" +
                        "\n".join(difflib.unified_diff(want, got, "golden",
                                                       "spoken", lineterm="")))
    for p in problems:
        print("FAIL:", p)
    print(f"{len(problems)} problems in {len(says)} utterances")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
