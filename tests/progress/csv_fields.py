#!/usr/bin/env python3
"""Reads CSV on standard input with Python's csv module and writes each
record back as its fields joined by the unit separator, one record a line,
so that a test can compare what a spreadsheet would see."""
import sys

import csv

reader = csv.reader(sys.stdin.buffer.read().decode("utf-8").splitlines(True),
                    strict=True)
for record in reader:
    sys.stdout.write("\x1f".join(record) + "\n")
