#!/usr/bin/env bash
# Read mode on a 100 MB text (read_mode_probe: the whole window): "Read mode" to the
# first painted page, one page down and one Down key, each to its repaint.
# usage: e2e-read-mode.sh [ROUNDS] [MB]   (from the build directory's bench/)
# needs: $PERF_DIR/gentext.py (see e2e-common.sh); draws offscreen unless
# QT_QPA_PLATFORM says otherwise.
source "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
rounds=${1:-3}
mb=${2:-100}
need "$here/read_mode_probe" "$perf/gentext.py"
python3 "$perf/gentext.py" $((mb * 1024 * 1024)) "$work/text.txt"
echo "$mb MB: $(stat -c %s "$work/text.txt") bytes"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r"
    fresh_home
    record read "$here/read_mode_probe" "$work/text.txt"
done
summary
