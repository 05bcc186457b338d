#!/usr/bin/env python3
"""Writes the piece catalogue, data/tables/BlockGroupDataService.json.

Each family is drawn once below ('#' a block, '.' an empty cell); its distinct clockwise rotations are
generated, the drawing first, and numbered in this fixed order, so the ids only move when this list is
edited. Every rotation of a family shares the family's `type` (its number in the list, from 1) and class.

    tools/piece_catalogue.py           rewrite the catalogue
    tools/piece_catalogue.py --check   fail if the committed catalogue differs from what this would write

The game relies on some ids (data/README.md lists them); the assertions at the end keep them in place.
"""
import json
import pathlib
import sys

# Classes A (smallest, easiest) to F, in id order.
FAMILIES = [
    ("A", "single", ["#"]),
    ("A", "domino", ["##"]),
    ("A", "three-bar", ["###"]),
    ("A", "small corner", ["#.",
                           "##"]),
    ("B", "square", ["##",
                     "##"]),
    ("B", "T", ["###",
                ".#."]),
    ("B", "L", ["#.",
                "#.",
                "##"]),
    ("B", "J", [".#",
                ".#",
                "##"]),
    ("C", "four-bar", ["####"]),
    ("C", "S", [".##",
                "##."]),
    ("C", "Z", ["##.",
                ".##"]),
    ("D", "big corner", ["#..",
                         "#..",
                         "###"]),
    ("D", "five-bar", ["#####"]),
    ("E", "rectangle", ["###",
                        "###"]),
    ("E", "big T", ["###",
                    ".#.",
                    ".#."]),
    ("F", "big square", ["###",
                         "###",
                         "###"]),
    ("F", "cross", [".#.",
                    "###",
                    ".#."]),
]

CLASSES = "ABCDEF"
OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "tables" / "BlockGroupDataService.json"


def parse(picture):
    rows = [[1 if c == "#" else 0 for c in line] for line in picture]
    assert rows and all(len(r) == len(rows[0]) for r in rows), picture
    return tuple(tuple(r) for r in rows)


def rotate(shape):
    """A quarter turn clockwise."""
    return tuple(tuple(shape[len(shape) - 1 - i][j] for i in range(len(shape))) for j in range(len(shape[0])))


def rotations(shape):
    seen = []
    for _ in range(4):
        if shape not in seen:
            seen.append(shape)
        shape = rotate(shape)
    return seen


def catalogue():
    records = []
    for type_, (hard, _name, picture) in enumerate(FAMILIES, start=1):
        for shape in rotations(parse(picture)):
            records.append({
                "id": len(records) + 1,
                "type": type_,
                "row": len(shape),
                "column": len(shape[0]),
                "blockGroupHardType": CLASSES.index(hard),
                "data": [v for r in shape for v in r],
            })
    return records


def check_rules(records):
    by_id = {r["id"]: r for r in records}
    bar = lambda r, rows, cols: r["row"] == rows and r["column"] == cols and all(r["data"])
    assert bar(by_id[1], 1, 1), "id 1 is the single cell"
    assert all(sum(by_id[i]["data"]) <= 3 for i in range(1, 6)), "ids 1 to 5 are small"
    four = by_id[23]
    assert bar(four, 1, 4), "id 23 is the horizontal four-bar"
    assert any(bar(r, 4, 1) and r["type"] == four["type"] for r in records), "its family holds the vertical one"
    assert 9 in by_id and 34 in by_id
    for rows, cols in ((3, 1), (1, 3), (2, 2)):
        assert any(bar(r, rows, cols) for r in records), f"a full {rows}x{cols} shape exists"
    hards = [r["blockGroupHardType"] for r in records]
    assert hards == sorted(hards) and set(hards) == set(range(6)), "classes A to F, ascending with the ids"


def render(records):
    lines = ",\n".join("    " + json.dumps(r, separators=(", ", ": ")) for r in records)
    return '{\n  "groups": [\n' + lines + "\n  ]\n}\n"


def main():
    records = catalogue()
    check_rules(records)
    text = render(records)
    if "--check" in sys.argv[1:]:
        if not OUT.exists() or OUT.read_text() != text:
            print(f"{OUT}: out of date, run {pathlib.Path(__file__).name}", file=sys.stderr)
            return 1
        return 0
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(text)
    print(f"{OUT}: {len(records)} pieces in {len(FAMILIES)} families")
    return 0


if __name__ == "__main__":
    sys.exit(main())
