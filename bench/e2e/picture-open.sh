#!/usr/bin/env bash
# Opening a picture: time from the process start to idle with the picture shown,
# and peak memory, beside a bare Qt window reading and painting the same file with
# QImageReader (floor_picture), taking turns in the same run. Two pairs: a 6000 x
# 4000 JPEG (a gradient under noise, about the size a camera's photo is), and a Zeb
# page of 999 Line and Text records (the most a page holds) beside the floor on
# the PNG the program converts the same page to. Next to the memory figures: what
# the decoded JPEG alone takes, 6000 * 4000 * 4 bytes.
# The settings are made by a first start before the rounds, as in e2e-app-start.sh.
# usage: e2e-picture-open.sh [ROUNDS]   (from the build directory's bench/)
# Runs on $DISPLAY when it is set (e.g. Xvfb :78 started beforehand), on its own
# Xvfb otherwise.
# needs: Xvfb, ImageMagick's convert, $PROBES/launchprobe (see e2e-common.sh)
source "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
rounds=${1:-5}
width=6000 height=4000
need "$quillbox" "$here/floor_picture" "$probes/launchprobe"
command -v convert >/dev/null || { echo "missing ImageMagick's convert" >&2; exit 2; }

convert -size ${width}x${height} gradient:'#1d3557'-'#f4a261' -attenuate 0.5 +noise Gaussian \
    -quality 90 "$work/photo.jpg"

# A form-like page: a grid of rules with a line of text in every cell.
python3 - "$work/page.zeb" <<'PY'
import random, sys
random.seed(7)
words = "invoice total amount date order number client address paid due item price".split()
records = []
while len(records) < 999:
    i = len(records)
    x, y = 20 + (i * 37) % 900, 20 + (i * 53) % 1360
    if i % 3 == 0:
        records.append(f"Line,{x},{y},{random.randint(40, 300)},1" if i % 2 else
                       f"Line,{x},{y},1,{random.randint(20, 120)}")
    else:
        text = " ".join(random.choice(words) for _ in range(random.randint(1, 5)))
        records.append(f'Text,{x},{y},"{text}",,DejaVu Sans,{random.choice((8, 9, 10, 12, 14))}')
with open(sys.argv[1], "w", newline="\r\n") as f:
    f.write("Zeb,1.0\n" + "\n".join(records) + "\n")
PY

[[ -n ${DISPLAY:-} ]] || start_display
# A long idle window: a start held back by a busy machine must not pass for one that
# has finished (the JPEG, larger than 8 MB, is opened only once the window is up).
launch=("$probes/launchprobe" -i 1000 -t 60 --)
fresh_home
"$quillbox" --convert "$work/page.zeb" "$work/page.png"
"${launch[@]}" "$quillbox" >/dev/null 2>&1 || true  # the first run, and the file cache
cat "$work/photo.jpg" "$work/page.zeb" "$work/page.png" >/dev/null
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r"
    record jpeg "${launch[@]}" "$quillbox" "$work/photo.jpg"
    record jpegfloor "${launch[@]}" "$here/floor_picture" "$work/photo.jpg" 1000x700
    record zeb "${launch[@]}" "$quillbox" "$work/page.zeb"
    record zebfloor "${launch[@]}" "$here/floor_picture" "$work/page.png" 1000x700
done
summary jpeg/jpegfloor:idle_ms zeb/zebfloor:idle_ms jpeg/jpegfloor:map_ms \
    jpeg/jpegfloor:hwm_mb zeb/zebfloor:hwm_mb
decoded=$((width * height * 4))
echo "decoded JPEG: $decoded bytes = $((decoded / 1048576)) MB;" \
    "decoded + 40 MB = $((decoded / 1048576 + 40)) MB (hwm_mb is in MB of 1024 * 1024 bytes)"
# A JPEG start whose peak is below the decoded picture went idle before it was read.
awk -v mb=$((decoded / 1048576)) '$1 ~ /^jpeg/ { for (i = 2; i <= NF; i++)
    if ($i ~ /^hwm_mb=/ && substr($i, 8) + 0 < mb) print "warning: " $0 " (idle before the picture)" }' \
    "$results"
if grep -q failed "$results"; then
    echo "what the failed starts said:"
    grep -v XDG_RUNTIME_DIR "$work/probe.log" | sort | uniq -c
fi
