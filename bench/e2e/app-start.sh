#!/usr/bin/env bash
# Start-up of the whole window (its own frame, the menus and the toolbar read from
# the command files, the skin, the address bar): time from the process start to the
# window's map and to idle, and peak memory, beside an empty Qt window of the same
# size (the floor), taking turns in the same run. Two starts of the program: with no
# file (a new document) and on a small text; and, for scale, a bare QScintilla
# window on the same text, which is what any editor built on it pays at least. The
# settings are made by a first start before the rounds, so that every round is an
# ordinary start, not a first run.
# usage: e2e-app-start.sh [ROUNDS]   (from the build directory's bench/)
# needs: Xvfb, $PROBES/launchprobe (see e2e-common.sh)
source "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
rounds=${1:-5}
need "$quillbox" "$here/floor_window" "$here/floor_editor" "$probes/launchprobe"
seq 1 2000 >"$work/small.txt"
start_display
launch=("$probes/launchprobe" -i 300 -t 60 --)
fresh_home
"${launch[@]}" "$quillbox" >/dev/null 2>&1 || true  # the first run, and the file cache
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r"
    record window "${launch[@]}" "$here/floor_window" 1000x700
    record empty "${launch[@]}" "$quillbox"
    record text "${launch[@]}" "$quillbox" "$work/small.txt"
    record editor "${launch[@]}" "$here/floor_editor" "$work/small.txt" 1000x700
done
summary empty/window:idle_ms text/window:idle_ms editor/window:idle_ms text/editor:idle_ms \
    empty/window:map_ms empty/window:hwm_mb
