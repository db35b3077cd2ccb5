#!/usr/bin/env python3
"""Writes the Kiva fixtures of tests/fixtures/kiva line by line from the layout of
the format, independently of the program's writer, so that a writer that drifts
from the layout fails the round-trip tests.

    python3 tools/make_kiva_fixtures.py tests/fixtures/kiva
"""
import os
import sys

SCRIPT = [
    '<script type="text/javascript"> function op(obj) { ',
    ' x=document.getElementById(obj); ',
    ' if(x.style.display == "none") x.style.display = "block"; ',
    ' else x.style.display = "none" ',
    ' } ',
    '</script>  ',
]


def author_row_end(i):
    if i == 0:
        return ' </td></tr> '
    if i == 14:
        return ' </td></tr>' + ' ' * 13
    return ' </td></tr>'


def file_row_end(j):
    if j == 0 or 16 <= j <= 28:
        return ' </td></tr> '
    if j == 12:
        return ' </td></tr>' + ' ' * 10
    if j == 29:
        return ' </td></tr>' + ' ' * 15
    return ' </td></tr>'


def kiva_lines(props, text, marker='Kiva'):
    p = props + [''] * (45 - len(props))
    lines = [
        '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" '
        '"http://www.w3.org/TR/html4/loose.dtd">',
        '<html>', '<head>',
        '<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">',
        '<title>', '', '</title>', '</head>', '<body>', '', '<!--', marker, '', '100',
    ]
    lines += [''] * 7
    lines += ['-->', '']
    lines += SCRIPT
    lines += [
        '<a href="" onClick="op(\'div1\'); return false;"> Infromation about author </a> ',
        '<div id="div1" style="display:none">', '', '<table>',
    ]
    for i in range(15):
        lines += [' <tr><td>', p[i], author_row_end(i)]
    lines += ['</table>', '', '</div><br>', '']
    lines += SCRIPT
    lines += [
        '<a href="" onClick="op(\'div2\'); return false;"> Infromation about file </a> ',
        '<div id="div2" style="display:none">', '', '<table>',
    ]
    for j in range(30):
        lines += ['  <tr><td>' if j == 7 else ' <tr><td>', p[15 + j], file_row_end(j)]
    lines += ['</table>', '', '</div><br><br>', '']
    assert len(lines) == 186
    assert lines[113] == '  <tr><td>' and lines[77].endswith(' ' * 13) and lines[181].endswith(' ' * 15)
    return lines + text + ['', '</body>', '</html>']


def encode(lines):
    return ''.join(line + '\r\n' for line in lines).encode('cp1251')


PROPS = [
    'Поездка на Байкал',            # P0 caption
    'Иван Петров',                  # P1 author
    '<b>bold</b> & Co',             # P2 company, a tag written as it is
    'http://example.org/байкал',    # P3
    'ivan@example.org',             # P4
    '01.02.2024 9:05:07',           # P5
    '03.04.2025 17:45:00',          # P6
    'скрытое поле 7',               # P7, no label: carried through
] + [''] * 6 + [
    'последнее скрытое 14',         # P14
    'лето 2023',                    # P15
] + [''] * 6 + [
    'Фотограф Ёлкин',               # P22, the row with two leading blanks
] + [''] * 21 + [
    'P44 «последний» №44',          # P44
]

TEXT = [
    'Первая строка текста',
    '  отступ и <i>тег</i>',
    '</body>',
    'после закрывающего тега',
    '',
    '',
]


def main(out):
    os.makedirs(out, exist_ok=True)
    files = {
        # Cyrillic everywhere, a tag in a property, hidden slots, a "</body>" line
        # inside the text and two empty lines at its end.
        'cyrillic.kiva': encode(kiva_lines(PROPS, TEXT)),
        # No text at all: the trailer follows the head directly.
        'empty_text.kiva': encode(kiva_lines(['Пусто'], [])),
        # The marker in lower case: not a Kiva document.
        'marker_lowercase.kiva': encode(kiva_lines(PROPS, TEXT, marker='kiva')),
        # Passes the head check but ends at line 120, before the file properties.
        'short.kiva': encode(kiva_lines(PROPS, TEXT)[:120]),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'tests/fixtures/kiva')
