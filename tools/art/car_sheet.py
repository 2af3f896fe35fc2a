#!/usr/bin/env python3
"""Writes contact-sheet levels of the cars: every size in every colour at the 8 headings, and the hidden
mystery car, laid out in the lot at scale 1, as Level1.json, Level2.json, ... of a folder. Shoot them with the
game's own drawing at the size a window shows them, for example:

    tools/art/car_sheet.py /tmp/sheet
    build/storeshots --levels /tmp/sheet --size 540x960 --out /tmp/sheet 2 3 4 ...

(level 1 plays with its tutorial, so the first sheet is written again as level 2). The levels are for looking
at the art, not for playing: nothing checks that they can be won."""
import json
import sys
from pathlib import Path

LOT_LEFT, LOT_TOP, LOT_BOTTOM = -5.4, 2.8, -7.6
# Length of each body at scale 1, and how many headings one row of the sheet holds.
BODIES = [(0, 1.4, 8), (1, 1.9, 4), (2, 2.7, 4)]
COLOURS = list(range(1, 11))
MYSTERY = 0


def rows_of(size, length, per_row):
    """Each colour, then the mystery car, as rows of (colour, headings)."""
    rows = []
    for colour in COLOURS + [MYSTERY]:
        for first in range(0, 8, per_row):
            rows.append((colour, list(range(first, first + per_row))))
    return rows


def sheets():
    for size, length, per_row in BODIES:
        pitch_x = 10.8 / per_row
        pitch_y = length + (0.25 if per_row == 8 else 0.45)
        per_sheet = int((LOT_TOP - LOT_BOTTOM) // pitch_y)
        rows = rows_of(size, length, per_row)
        for start in range(0, len(rows), per_sheet):
            cars = []
            for r, (colour, headings) in enumerate(rows[start:start + per_sheet]):
                y = LOT_TOP - pitch_y * (r + 0.5)
                for c, heading in enumerate(headings):
                    x = LOT_LEFT + pitch_x * (c + 0.5)
                    cars.append({"carColor": colour or 10, "carSize": size,
                                 "carPosition": {"x": round(x, 3), "y": round(y, 3), "z": 0},
                                 "carDirection": heading, "carArea": 0, "isMysteryCar": colour == MYSTERY})
            yield {"LevelData": {"LevelScaleFactor": 1, "ParkingSpaceInit": 4,
                                 "GuestColor": [c["carColor"] for c in cars][:16], "CarInfo": cars,
                                 "GarageInfo": [], "ConveyorBeltInfo": [], "ConeInfo": []}}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    levels = list(sheets())
    for n, level in enumerate([levels[0]] + levels, start=1):
        (out / f"Level{n}.json").write_text(json.dumps(level, indent=1))
    print(" ".join(str(n) for n in range(2, len(levels) + 2)))


if __name__ == "__main__":
    main()
