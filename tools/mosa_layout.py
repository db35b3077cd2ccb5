"""Writes a table document (.mosa) from its cells, for the pages the program ships.

The layout: the column and row counts (with the header column and row), the grid
word, every data cell's text column by column, then their style strings in the
same order, the column widths, the row heights and the seven document properties;
Windows-1251, CR LF.
"""


def write_mosa(path, columns, rows, cells, widths, heights, properties):
    """cells: {(column, row): (text, style)}; widths and heights for columns and rows 1.."""
    lines = [str(columns), str(rows), "offgrid"]
    for part in (0, 1):
        for column in range(1, columns):
            for row in range(1, rows):
                lines.append(cells.get((column, row), ("", ""))[part])
    lines += [str(w) for w in widths]
    lines += [str(h) for h in heights]
    lines += properties
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1251"))
