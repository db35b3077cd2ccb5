#!/usr/bin/env bash
# Hex mode end to end on a 3 GiB file: the program started on it (process start to
# the window's map and to idle, peak memory), beside an empty Qt window (the start-up
# floor) and beside the program started on a 1 KB binary file (its own memory in hex
# mode), taking turns in the same run. Then Ctrl+End, Ctrl+Home and Page Down in the
# grid, each from the key press to the window's repaint, beside a bare QScintilla
# answering the same keys on a small text (the floor for a key's answer).
# usage: e2e-hex-start.sh [ROUNDS]   (from the build directory's bench/)
# needs: Xvfb, $PROBES/launchprobe (see e2e-common.sh)
source "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
rounds=${1:-3}
need "$quillbox" "$here/floor_window" "$here/floor_editor" "$here/keyprobe" "$probes/launchprobe"
printf 'start' >"$work/huge.bin"
truncate -s 3G "$work/huge.bin"
head -c 1024 /dev/urandom >"$work/small.bin"
seq 1 2000 >"$work/small.txt"
start_display
launch=("$probes/launchprobe" -i 300 -t 60 --)
keys=(-k ctrl+End -k ctrl+Home -k Next)
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r"
    record window "${launch[@]}" "$here/floor_window" 1000x700
    fresh_home
    record small "${launch[@]}" "$quillbox" "$work/small.bin"
    fresh_home
    record huge "${launch[@]}" "$quillbox" "$work/huge.bin"
done
summary huge/window:idle_ms huge/small:hwm_mb
echo "== keys: quillbox on the 3 GiB file"
fresh_home
"$here/keyprobe" -t 60 "${keys[@]}" -- "$quillbox" "$work/huge.bin" 2>>"$work/probe.log" || true
echo "== keys: bare QScintilla on a small text (floor)"
"$here/keyprobe" -t 60 "${keys[@]}" -- "$here/floor_editor" "$work/small.txt" 2>>"$work/probe.log" || true
