#!/usr/bin/env python3
"""Writes data/help/Index.mosa, the help page that Help in the main menu opens.

The page is a table document: a narrow margin column, a column of topics and a
column of explanations, one line of text a row. Edit the rows below and run this
script again; the result is committed beside it.
"""
import os
import sys

from mosa_layout import write_mosa

# (kind, topic, text): kind is "title", "head" or "" for an ordinary row.
ROWS = [
    ("title", "Quillbox", ""),
    ("", "", "One window, one document at a time: texts, tables (.mosa), INI files as tables and any file in hex."),
    ("", "", "F10, the Menu key or the three bars at the left end of the title strip open the main menu."),
    ("", "", ""),
    ("head", "The window", ""),
    ("", "Title strip", "The mode names switch the view of the open document; drag the strip to move the window."),
    ("", "", "A right click on Quillbox or MosaEditor opens the text or the table editor's menu."),
    ("", "", "Let the window go at the screen's left or right edge and it takes that half of the screen."),
    ("", "Toolbar", "Its buttons open, save and switch modes; a right click on an editor's button opens its menu."),
    ("", "Address bar", "Type a path to open a file or list a folder, a part of a name to find it in the history,"),
    ("", "", "or a number to go to that line of the text. F2 puts the focus in it; its right click changes its mode."),
    ("", "Status strip", "The state of the document (Saved or Modified), its access, its type and the number of lines."),
    ("", "", ""),
    ("head", "Modes", ""),
    ("", "Quillbox", "The text editor: highlighting by file type, find and replace, the additional text functions."),
    ("", "MosaEditor", "Table documents drawn as a page: type into a cell, F2 edits it, F3 shows the Grid Inspector."),
    ("", "INIEditor", "An INI or INF file as a table of sections, parameters and values; lines you do not touch stay."),
    ("", "HexEditor", "Any file byte by byte, however large; Ctrl+Z and Ctrl+Y undo and redo."),
    ("", "", ""),
    ("head", "Keys", ""),
    ("", "F5", "Open file"),
    ("", "Ctrl+S", "Save (a new document asks for a name)"),
    ("", "Ctrl+N", "New file: a text, a table or an INI file, empty or from a template"),
    ("", "Ctrl+F", "Find and replace; Enter finds the next match, from the end it goes on at the top"),
    ("", "F3", "Quick search again (text), Grid Inspector (table)"),
    ("", "Ctrl+Z, Ctrl+Y", "Undo and redo"),
    ("", "Ctrl+Alt+A, Ctrl+Alt+D", "The file opened before, the file opened after"),
    ("", "Ctrl+Alt+F", "Additional text functions"),
    ("", "Ctrl+Alt+Q", "Next mode"),
    ("", "Ctrl+I", "Information about the file"),
    ("", "F4", "List mode of the open-file panel"),
    ("", "F10, Menu", "Main menu"),
    ("", "F11, F12", "Minimize to the tray, minimize to a line"),
    ("", "Esc", "Puts away what is open over the document; with nothing open it closes the window"),
    ("", "", ""),
    ("head", "Back to past", ""),
    ("", "Version copies", "Every minute a copy of the open document is kept in the version folder, and before a save"),
    ("", "", "that writes over a file in place. \"Back to past\" in the main menu lists the copies of the"),
    ("", "", "open document, newest first; a click opens a copy, which can be saved back over the file."),
    ("", "The folder", "options.ini [Other] BackToPastDir names it; Quillbox only removes copies it wrote itself."),
    ("", "", ""),
    ("head", "Files", ""),
    ("", "Saving", "A save writes a new file and then puts it in the old one's place, so a failed save loses nothing."),
    ("", "Encodings", "A text is saved in the encoding it was read in; when a character does not fit, Quillbox asks."),
    ("", "History", "The address bar, the Back button and the history page find the files opened before."),
]

TOPIC_WIDTH, TEXT_WIDTH, MARGIN_WIDTH, ROW_HEIGHT = 180, 700, 20, 22


def style(kind, column):
    # Slots: 1 text colour, 2 fill, 3 font style, 4 font, 5 size, 6 alignment, 7 borders.
    if kind == "title":
        return "AI  AA  AK" if column == 2 else ""
    if kind == "head":
        return "AF  AA  AF    AB" if column == 2 else "            AB" if column == 3 else ""
    if column == 2:
        return "AI  AA"
    return ""


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "help", "Index.mosa")
    columns = 4  # column 0 is never written; 1 margin, 2 topic, 3 text
    rows = len(ROWS) + 2  # row 0, then a blank row above the text
    cells = {}
    for i, (kind, topic, text) in enumerate(ROWS):
        cells[(2, i + 2)] = (topic, style(kind, 2))
        cells[(3, i + 2)] = (text, style(kind, 3))
    heights = []
    for row in range(1, rows):
        kind = ROWS[row - 2][0] if row >= 2 else ""
        heights.append(40 if kind == "title" else 30 if kind == "head" else ROW_HEIGHT)
    write_mosa(out, columns, rows, cells, [MARGIN_WIDTH, TOPIC_WIDTH, TEXT_WIDTH], heights,
               ["Quillbox", "", "", "", "", "", "Quillbox help"])
    return 0

if __name__ == "__main__":
    sys.exit(main())
