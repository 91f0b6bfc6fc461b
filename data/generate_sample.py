#!/usr/bin/env python3
"""Writes the sample quote text file: eight made-up symbols over five years of
weekday bars (one of them with a short history), as seven comma-separated
fields per line (date, symbol, open, high, low, close, volume) with CR LF line
ends, oldest day first. The output depends on nothing but this script."""

import datetime
import random
import sys

# symbol, first price, daily drift, daily volatility, typical volume, first day
SYMBOLS = [
    ("ALPHA", 42.0, 0.0004, 0.018, 1_200_000, datetime.date(2021, 1, 4)),
    ("BRAVO", 118.0, 0.0002, 0.012, 650_000, datetime.date(2021, 1, 4)),
    ("CORAL", 9.5, 0.0007, 0.030, 3_400_000, datetime.date(2021, 1, 4)),
    ("DELTA", 63.0, -0.0001, 0.015, 900_000, datetime.date(2021, 1, 4)),
    ("EMBER", 27.0, 0.0003, 0.022, 1_800_000, datetime.date(2021, 1, 4)),
    ("FJORD", 210.0, 0.0003, 0.010, 300_000, datetime.date(2021, 1, 4)),
    ("GLINT", 15.0, 0.0000, 0.025, 2_500_000, datetime.date(2021, 1, 4)),
    ("HAVEN", 33.0, 0.0010, 0.020, 750_000, datetime.date(2025, 9, 1)),  # recent listing
]
LAST_DAY = datetime.date(2025, 12, 31)


def weekdays(first, last):
    day = first
    while day <= last:
        if day.weekday() < 5:
            yield day
        day += datetime.timedelta(days=1)


def bars(symbol, price, drift, volatility, volume, first, rng):
    for day in weekdays(first, LAST_DAY):
        open_ = price * (1 + rng.gauss(0, volatility / 3))
        close = open_ * (1 + drift + rng.gauss(0, volatility))
        high = max(open_, close) * (1 + abs(rng.gauss(0, volatility / 2)))
        low = min(open_, close) * (1 - abs(rng.gauss(0, volatility / 2)))
        shares = max(1, int(volume * (0.5 + rng.random())))
        yield day, symbol, open_, high, low, close, shares
        price = close


def main():
    out = sys.stdout.buffer if len(sys.argv) < 2 else open(sys.argv[1], "wb")
    rng = random.Random(20211)
    rows = []
    for spec in SYMBOLS:
        rows.extend(bars(*spec, rng))
    rows.sort(key=lambda r: (r[0], r[1]))
    for day, symbol, o, h, l, c, v in rows:
        out.write(f"{day:%Y%m%d},{symbol},{o:.2f},{h:.2f},{l:.2f},{c:.2f},{v}\r\n".encode("ascii"))
    out.close()


if __name__ == "__main__":
    main()
