#!/usr/bin/python3
"""The course booklet as headless Chromium shows it and prints it.

booklet_check.py <booklet.html> <figdesc.txt> <first-page.png>

Chromium builds the page (its DOM must hold every figure of the course's
descriptions, in order, each with its questions, its picture decoded from
the page itself and its description), prints it to PDF (pages, nothing cut)
and draws its first page into <first-page.png>. Exits 77 where Chromium is
not installed (Debian package chromium).
"""
import base64
import html.parser
import os
import shutil
import struct
import subprocess
import sys
import tempfile


def chromium(profile, *arguments):
    argv = ["timeout", "120", "chromium", "--headless", "--disable-gpu",
            "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + profile]
    if os.geteuid() == 0:
        argv.append("--no-sandbox")
    result = subprocess.run(argv + list(arguments), capture_output=True,
                            env={"PATH": os.environ.get("PATH", "/usr/bin"),
                                 "HOME": profile}, check=False)
    if result.returncode != 0:
        sys.exit("chromium failed: " + result.stderr.decode(errors="replace"))
    return result.stdout


class Figures(html.parser.HTMLParser):
    """The figures of the DOM: id, heading, picture and caption."""

    def __init__(self):
        super().__init__()
        self.figures = []
        self.inside = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "figure":
            self.figures.append({"id": attrs.get("id"), "h3": "",
                                 "caption": "", "src": None})
        elif self.figures and tag == "img":
            self.figures[-1]["src"] = attrs.get("src")
            self.figures[-1]["alt"] = attrs.get("alt")
        if tag in ("h3", "figcaption") and self.figures:
            self.inside = "h3" if tag == "h3" else "caption"

    def handle_endtag(self, tag):
        if tag in ("h3", "figcaption"):
            self.inside = None

    def handle_data(self, data):
        if self.inside:
            self.figures[-1][self.inside] += data


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def main():
    booklet, descriptions, shot = sys.argv[1:4]
    if shutil.which("chromium") is None:
        print("no chromium (Debian package chromium)")
        return 77
    wanted = []
    with open(descriptions, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            for kind in ("practice", "skill"):
                if line.startswith(kind + " "):
                    number, text = line[len(kind) + 1:].split(" ", 1)
                    wanted.append((f"{kind}-{number}", text))
    problems = []
    with tempfile.TemporaryDirectory() as profile:
        dom = chromium(profile, "--dump-dom", "file://" + booklet)
        parser = Figures()
        parser.feed(dom.decode("utf-8"))
        got = [(f["id"], f["caption"]) for f in parser.figures]
        if got != wanted:
            problems.append("figures and descriptions differ from figdesc.txt:"
                            f"\n  shown  {got}\n  wanted {wanted}")
        for f in parser.figures:
            if not f["h3"].startswith(("Question", "Not shown")) and \
                    ", question " not in f["h3"]:
                problems.append(f"{f['id']}: heading {f['h3']!r} names no question")
            src = f["src"] or ""
            prefix = "data:image/png;base64,"
            size = png_size(base64.b64decode(src[len(prefix):])) \
                if src.startswith(prefix) else None
            if size != (640, 480):
                problems.append(f"{f['id']}: no 640 x 480 picture in the page")
            if f.get("alt") != f["caption"]:
                problems.append(f"{f['id']}: the picture's alt text is not its description")
        pdf = os.path.join(profile, "booklet.pdf")
        chromium(profile, "--no-pdf-header-footer", "--print-to-pdf=" + pdf,
                 "file://" + booklet)
        with open(pdf, "rb") as f:
            data = f.read()
        pages = data.count(b"/Type /Page") - data.count(b"/Type /Pages")
        # Two or three figures to an A4 or Letter page.
        if not data.startswith(b"%PDF") or pages < len(wanted) // 3:
            problems.append(f"printed: {pages} pages for {len(wanted)} figures")
        chromium(profile, "--hide-scrollbars", "--window-size=900,1300",
                 "--screenshot=" + shot, "file://" + booklet)
        with open(shot, "rb") as f:
            if png_size(f.read(32)) != (900, 1300):
                problems.append("the first page's picture is not 900 x 1300")
    for p in problems:
        print("booklet_check:", p)
    if not problems:
        print(f"booklet_check: {len(wanted)} figures shown and described, "
              f"{pages} printed pages")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
