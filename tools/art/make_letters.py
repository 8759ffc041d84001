#!/usr/bin/env python3
"""Draws the letters of the hidden word (A-Z) as stroke art: content/art/elements/letters/
green_<L>.svg (a letter found in a level or placed in its slot) and gray_<L>.svg (an empty slot).
Deterministic; run from the repository root and commit the output."""
import os

# Strokes on a grid 4 wide and 6 high, y down; each stroke a list of points, "Z" closes it.
STROKES = {
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]],
    "B": [[(0, 3), (3, 3), (4, 2), (4, 1), (3, 0), (0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (2.5, 0), (4, 1.5), (4, 4.5), (2.5, 6), (0, 6), "Z"]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.5), (2.2, 3.5)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(1, 0), (3, 0)], [(2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "J": [[(1.5, 0), (4, 0)], [(3, 0), (3, 5), (2, 6), (1, 6), (0, 5)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.5)], [(1.3, 2.7), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), "Z"]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    "Q": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), "Z"], [(2.5, 4.5), (4, 6.3)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 2.5), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
}

COLOURS = {"green": ("#1f7a2a", "#52e05f"), "gray": ("#4e5359", "#a3a9b0")}


def path(strokes):
    parts = []
    for stroke in strokes:
        d = []
        for i, p in enumerate(stroke):
            if p == "Z":
                d.append("Z")
                continue
            x, y = 25 + p[0] * 12.5, 15 + p[1] * 11.5
            d.append(("M" if i == 0 else "L") + f"{x:g} {y:g}")
        parts.append(" ".join(d))
    return " ".join(parts)


def main():
    out = "content/art/elements/letters"
    os.makedirs(out, exist_ok=True)
    for letter, strokes in STROKES.items():
        d = path(strokes)
        for name, (edge, fill) in COLOURS.items():
            svg = (
                '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" '
                'viewBox="0 0 100 100">\n'
                f"  <!-- The letter {letter} of the hidden word ({name}); made by "
                "tools/art/make_letters.py. -->\n"
                f'  <path d="{d}" fill="none" stroke="{edge}" stroke-width="15" '
                'stroke-linecap="round" stroke-linejoin="round"/>\n'
                f'  <path d="{d}" fill="none" stroke="{fill}" stroke-width="9" '
                'stroke-linecap="round" stroke-linejoin="round"/>\n'
                "</svg>\n"
            )
            with open(os.path.join(out, f"{name}_{letter}.svg"), "w") as f:
                f.write(svg)


if __name__ == "__main__":
    main()
