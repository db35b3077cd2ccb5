#!/usr/bin/env bash
# Key answers in a document with one very long line, end to end: End, Home and a typed
# key, each from the key press to the window's repaint, for Quillbox and for a bare
# QScintilla showing the same file (the floor), taking turns in the same run.
# usage: e2e-longline.sh [MEGABYTES] [ROUNDS]   (from the build directory's bench/)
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
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r: quillbox, ${mb} MB line"
    "$here/keyprobe" -t 200 "${keys[@]}" -- "$here/../bin/quillbox" "$work/line.txt" 2>/dev/null || true
    echo "== round $r: bare QScintilla (floor), ${mb} MB line"
    "$here/keyprobe" -t 200 "${keys[@]}" -- "$here/floor_editor" "$work/line.txt" 2>/dev/null || true
done
