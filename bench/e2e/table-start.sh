#!/usr/bin/env bash
# Opening a full-capacity table (500 x 1000 cells, about 12 MB) from the command
# line: time from the process start to the window's map and to idle, peak memory
# and CPU, beside an empty Qt window of the same size (the start-up floor), taking
# turns in the same run. What counts is quillbox's idle time above the floor's.
# usage: e2e-table-start.sh [ROUNDS]   (from the build directory's bench/)
# needs: Xvfb, $PROBES/launchprobe, $PERF_DIR/genmosa.py (see e2e-common.sh)
source "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
rounds=${1:-3}
need "$quillbox" "$here/floor_window" "$probes/launchprobe" "$perf/genmosa.py"
python3 "$perf/genmosa.py" 499 999 "$work/full.mosa" >/dev/null
start_display
launch=("$probes/launchprobe" -i 300 -t 60 --)
fresh_home
"${launch[@]}" "$quillbox" "$work/full.mosa" >/dev/null 2>&1 || true  # warms the file cache
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r"
    record window "${launch[@]}" "$here/floor_window" 1000x700
    fresh_home
    record quillbox "${launch[@]}" "$quillbox" "$work/full.mosa"
done
summary quillbox/window:idle_ms quillbox/window:hwm_mb
