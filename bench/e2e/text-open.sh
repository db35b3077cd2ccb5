#!/usr/bin/env bash
# A 100 MB text: opening it (time to idle, peak memory) beside a bare QScintilla
# loading the same file (the floor, whose peak is the least an editor holding the
# text needs), taking turns; then, unless PAUSE=0, one wheel click every 100 ms for
# 70 s on quillbox with the text open and unchanged, so that the version timer's
# minute tick falls inside: every click slower than 100 ms is listed with its time.
# usage: e2e-text-open.sh [ROUNDS] [MEGABYTES]   (from the build directory's bench/)
# needs: Xvfb, $PROBES/launchprobe and scrollprobe, $PERF_DIR/gentext.py (see e2e-common.sh)
source "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
rounds=${1:-2}
mb=${2:-100}
need "$quillbox" "$here/floor_editor" "$probes/launchprobe" "$probes/scrollprobe" "$perf/gentext.py"
python3 "$perf/gentext.py" $((mb * 1024 * 1024)) "$work/big.txt"
start_display
launch=("$probes/launchprobe" -i 500 -t 120 --)
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r"
    record floor "${launch[@]}" "$here/floor_editor" "$work/big.txt" 1000x700
    fresh_home
    record quillbox "${launch[@]}" "$quillbox" "$work/big.txt"
done
summary quillbox/floor:idle_ms quillbox/floor:hwm_mb
if [[ ${PAUSE:-1} != 0 ]]; then
    echo "== the window thread over a minute, the text unchanged"
    fresh_home
    "$probes/scrollprobe" -i 500 -m pace -s 70 -p 100 -- "$quillbox" "$work/big.txt" 2>>"$work/probe.log" || true
fi
