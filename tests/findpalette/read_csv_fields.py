#!/usr/bin/env python3
"""Reads a CSV file (UTF-8 with or without a byte order mark) with Python's
csv module and prints each record on one line: its fields as the hex of
their UTF-8 bytes, separated by blanks. The tests compare these lines."""
import csv
import sys

with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    for record in csv.reader(f):
        print(" ".join(field.encode("utf-8").hex() for field in record))
