#!/usr/bin/env python3
"""Reads the teacher's page as a browser left it (Chromium's --dump-dom) on
standard input and writes what a teacher sees, one fact a line, fields
joined by the unit separator:

  student  folder name status used answered correct
  problem  folder text
  topic    title share-text
  question number topic missed skipped right-choice wrong-choice
  waiting  name folder
  outside  tag attribute value     (anything that would load from elsewhere)

With --validate it instead parses the page as written with html5lib's strict
parser and writes each parse error; exit status 77 when html5lib is missing.
"""
import sys
from html.parser import HTMLParser


def validate(text):
    try:
        import html5lib
    except ImportError:
        # Debian's package, for a python3 of another installation.
        sys.path.append("/usr/lib/python3/dist-packages")
        try:
            import html5lib
        except ImportError:
            sys.exit(77)
    parser = html5lib.HTMLParser(strict=False)
    parser.parse(text)
    for position, code, data in parser.errors:
        sys.stdout.write("%s:%s %s %r\n" % (position[0], position[1], code, data))


class Facts(HTMLParser):
    """Collects the text of the cells the page marks with classes."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.facts = []
        self.row = None        # (kind, cells) of the open row
        self.cell = None       # text of the open cell
        self.depth = 0         # elements open inside the cell
        self.group = None      # texts of a glance chart's topic group
        self.svg_text = None
        self.item = None       # texts of a list item of the waiting list
        self.in_span = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        classes = (a.get("class") or "").split()
        for name in ("src", "href", "xlink:href", "srcset", "action"):
            if name in a:
                self.facts.append(["outside", tag, name, a[name]])
        if tag in ("script", "link", "img", "iframe", "object", "embed"):
            self.facts.append(["outside", tag, "", ""])
        if tag == "tr" and ("student" in classes or "question" in classes):
            self.row = ("student" if "student" in classes else "question", [])
        elif tag == "td" and self.row is not None:
            self.cell, self.depth = "", 0
            if "problem" in classes:
                self.row[1].append("!problem")
        elif self.cell is not None:
            self.depth += 1
            if tag == "svg":
                self.cell += "[svg]"
        if tag == "g" and "topic" in classes:
            self.group = []
        if tag == "text" and self.group is not None:
            self.svg_text = ""
        if tag == "li":
            self.item = []
        if tag == "span" and self.item is not None:
            self.item.append("")
            self.in_span = True

    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None and self.depth == 0:
            self.row[1].append(self.cell.strip())
            self.cell = None
        elif self.cell is not None and self.depth > 0:
            self.depth -= 1
        elif tag == "tr" and self.row is not None:
            kind, cells = self.row
            if "!problem" in cells:
                cells.remove("!problem")
                self.facts.append(["problem"] + cells)
            else:
                self.facts.append([kind] + cells)
            self.row = None
        if tag == "text" and self.svg_text is not None:
            self.group.append(self.svg_text)
            self.svg_text = None
        if tag == "g" and self.group is not None:
            self.facts.append(["topic"] + self.group)
            self.group = None
        if tag == "span":
            self.in_span = False
        if tag == "li" and self.item is not None:
            self.facts.append(["waiting"] + self.item)
            self.item = None

    def handle_data(self, data):
        if self.svg_text is not None:
            self.svg_text += data
        elif self.cell is not None and "[svg]" not in self.cell:
            self.cell += data
        if self.item and self.in_span:
            self.item[-1] += data


def main():
    text = sys.stdin.buffer.read().decode("utf-8")
    if sys.argv[1:] == ["--validate"]:
        validate(text)
        return
    facts = Facts()
    facts.feed(text)
    facts.close()
    for fact in facts.facts:
        if fact[0] == "student":
            # The bars are a picture; their numbers are in their label.
            fact = [f for f in fact if f != "[svg]"][:9]
        sys.stdout.write("\x1f".join(fact) + "\n")


main()
