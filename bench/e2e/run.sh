#!/usr/bin/env bash
# Key answers in a document with one very long line, end to end: End, Home and a typed
# key, each from the key press to the window's repaint, for Quillbox and for a bare
# QScintilla showing the same file (the floor), taking turns in the same run.
# Each round has two passes: "settled" presses the keys once the program is idle;
# "at 2 s" clicks and presses them 2 s after the window is mapped, as a user who does
# not wait would, and also gives the first paint after the map and how long the
# process kept working after the last key (quiet_ms).
# usage: e2e-longline.sh [MEGABYTES] [ROUNDS]   (from the build directory's bench/)
#   TIMEOUT  seconds a probe waits for an answer (default 200; the bare QScintilla
#            may not answer a key on a 10 MB line for minutes)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mb=${1:-10}
rounds=${2:-1}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
python3 - "$mb" "$work/line.txt" <<'PY'
import random, sys
random.seed(1)
words = ["alpha", "beta", "gamma", "function", "return", "var", "x", "=", "{", "}", "(", ");", "0.5", "lorem"]
size = int(sys.argv[1]) * 1024 * 1024
out, n = [], 0
while n < size:
    w = random.choice(words); out.append(w); n += len(w) + 1
open(sys.argv[2], "w").write(" ".join(out)[:size])
PY
display=:$((200 + RANDOM % 500))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display QUILLBOX_HOME=$work/home QUILLBOX_SYSTEM_DIR=$work/system
mkdir -p "$QUILLBOX_HOME" "$QUILLBOX_SYSTEM_DIR"
keys=(-k End -k Home -k x)
early=(-a 2000 -k End -k Next -k Next -k ctrl+End -k Home -k x)
timeout=${TIMEOUT:-200}
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r: quillbox, ${mb} MB line, settled"
    "$here/keyprobe" -t "$timeout" "${keys[@]}" -- "$here/../bin/quillbox" "$work/line.txt" 2>/dev/null || true
    echo "== round $r: quillbox, ${mb} MB line, at 2 s"
    "$here/keyprobe" -t "$timeout" "${early[@]}" -- "$here/../bin/quillbox" "$work/line.txt" 2>/dev/null || true
    echo "== round $r: bare QScintilla (floor), ${mb} MB line, settled"
    "$here/keyprobe" -t "$timeout" "${keys[@]}" -- "$here/floor_editor" "$work/line.txt" 2>/dev/null || true
    echo "== round $r: bare QScintilla (floor), ${mb} MB line, at 2 s"
    "$here/keyprobe" -t "$timeout" "${early[@]}" -- "$here/floor_editor" "$work/line.txt" 2>/dev/null || true
done
