#!/usr/bin/env bash
# Scrolling and clicking a full-capacity table: one wheel click every 200 ms for
# SECONDS, always downwards so that every click brings rows not drawn before, each
# timed from the input to the window's repaint (median, p95, clicks lost), then
# clicks on two cells in turn, timed to the last repaint. Beside them a bare
# QScintilla of the same size scrolling a 10 MB text the same way (the floor),
# taking turns.
# The target is quillbox's p95 at most twice the floor's, with nothing lost.
# usage: e2e-table-scroll.sh [ROUNDS] [SECONDS]   (from the build directory's bench/)
# needs: Xvfb, $PROBES/scrollprobe, $PERF_DIR/genmosa.py and gentext.py (see e2e-common.sh)
source "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
rounds=${1:-3}
secs=${2:-10}
need "$quillbox" "$here/floor_editor" "$probes/scrollprobe" "$perf/genmosa.py" "$perf/gentext.py"
python3 "$perf/genmosa.py" 499 999 "$work/full.mosa" >/dev/null
python3 "$perf/gentext.py" $((10 * 1024 * 1024)) "$work/text.txt"
start_display
probe=("$probes/scrollprobe" -i 300 -w 1000)
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r"
    record floor "${probe[@]}" -m pace -k 100000 -s "$secs" -p 200 -- "$here/floor_editor" "$work/text.txt" 1000x700
    fresh_home
    record wheel "${probe[@]}" -m pace -k 100000 -s "$secs" -p 200 -- "$quillbox" "$work/full.mosa"
    fresh_home
    record click "${probe[@]}" -m click -s "$secs" -p 400 -- "$quillbox" "$work/full.mosa"
done
summary wheel/floor:p95_ms wheel/floor:med_ms click/floor:p95_ms
