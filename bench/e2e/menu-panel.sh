#!/usr/bin/env bash
# The drawn menu panel of the command files: a right click on the toolbar's
# "TextEditor" button opens its menu under the button, the pointer rests on the first
# three entries in turn, and Esc closes it. Each step is timed from the input to the
# window's first repaint, beside a bare QScintilla answering a key (the floor for an
# answer on screen).
# usage: e2e-menu-panel.sh [ROUNDS]   (from the build directory's bench/)
# needs: Xvfb (see e2e-common.sh)
source "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
rounds=${1:-3}
need "$quillbox" "$here/floor_editor" "$here/keyprobe"
seq 1 2000 >"$work/small.txt"
start_display
# The default skin: toolbar at x 20, y 38, 30 pixels a button; "TextEditor" is the
# seventh. Its menu opens at (200, 63), 30 pixels an entry.
steps=(-k move:215,50 -k rclick:215,50 -k move:240,78 -k move:240,108 -k move:240,138 -k Escape)
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r: quillbox"
    fresh_home
    "$here/keyprobe" -t 60 "${steps[@]}" -- "$quillbox" "$work/small.txt" 2>>"$work/probe.log" || true
    echo "== round $r: bare QScintilla, Down (floor)"
    "$here/keyprobe" -t 60 -k Down -k Down -- "$here/floor_editor" "$work/small.txt" 2>>"$work/probe.log" || true
done
