#!/usr/bin/env python3
"""Writes data/_explorer.mosa, the page the explorer lists a folder on.

The explorer writes its entries over this table: volumes in column 4, folders
in column 6 and files in column 8 from row 4 down, "Up" at column 2, row 6; a
clicked picture's preview is drawn at cell (2, 14). Everything else here is the
page's look: headers, widths, colours and a few hints. Edit and run this script
again; the result is committed beside it.
"""
import os
import sys

from mosa_layout import write_mosa

COLUMN_WIDTHS = [16, 200, 12, 130, 12, 220, 12, 300, 16]  # columns 1..9
ROWS = 16  # rows 1..15; the explorer adds rows as the listing needs
ROW_HEIGHTS = {1: 8, 2: 34, 3: 24}
DEFAULT_HEIGHT = 20

# Slots: 1 text colour, 2 fill, 3 font style, 4 font, 5 size, 6 alignment, 7 borders.
TITLE = "AI  AA  AG"
HEAD = "ABAKAA"
HINT = "AL  AC"
PREVIEW_HEAD = "AI  AA"

CELLS = {
    (2, 2): ("Explorer", TITLE),
    (4, 3): ("Volumes", HEAD),
    (6, 3): ("Folders", HEAD),
    (8, 3): ("Files", HEAD),
    (2, 3): ("Places", HEAD),
    (2, 8): ("Double-click a folder or a volume", HINT),
    (2, 9): ("to list it; double-click a file", HINT),
    (2, 10): ("to open it in its program.", HINT),
    (2, 12): ("Preview", PREVIEW_HEAD),
    (2, 13): ("Click a picture file to see it here.", HINT),
}


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "_explorer.mosa")
    columns = len(COLUMN_WIDTHS) + 1  # column 0 is the header band
    heights = [ROW_HEIGHTS.get(row, DEFAULT_HEIGHT) for row in range(1, ROWS)]
    write_mosa(out, columns, ROWS, CELLS, COLUMN_WIDTHS, heights, ["Quillbox", "", "", "", "", "", "Explorer"])
    return 0

if __name__ == "__main__":
    sys.exit(main())
