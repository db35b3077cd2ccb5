#!/usr/bin/env bash
# The explorer on large folders: time from the process start to idle with the
# folder listed, and peak memory, beside an empty Qt window of the same size (the
# floor), taking turns in the same run. Three starts of the program: with no file,
# on a folder of 20,000 files (the page lists 950 and counts the rest), and on a
# folder of 2,000 photos (JPEGs; the listing decodes none of them). The settings
# are made by a first start before the rounds, as in e2e-app-start.sh.
# usage: e2e-explorer-open.sh [ROUNDS]   (from the build directory's bench/)
# needs: Xvfb, ImageMagick's convert, $PROBES/launchprobe (see e2e-common.sh)
source "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
rounds=${1:-5}
need "$quillbox" "$here/floor_window" "$probes/launchprobe"
command -v convert >/dev/null || { echo "missing ImageMagick's convert" >&2; exit 2; }
mkdir -p "$work/many" "$work/photos"
(cd "$work/many" && seq -f 'document-%05g.txt' 1 20000 | xargs touch)
convert -size 1600x1200 gradient:'#1d3557'-'#f4a261' -quality 85 "$work/photo.jpg"
for i in $(seq -w 1 2000); do ln "$work/photo.jpg" "$work/photos/IMG_$i.jpg"; done
start_display
launch=("$probes/launchprobe" -i 300 -t 60 --)
fresh_home
"${launch[@]}" "$quillbox" >/dev/null 2>&1 || true  # the first run, and the file cache
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r"
    record window "${launch[@]}" "$here/floor_window" 1000x700
    record empty "${launch[@]}" "$quillbox"
    record many "${launch[@]}" "$quillbox" "$work/many"
    record photos "${launch[@]}" "$quillbox" "$work/photos"
done
summary many/window:idle_ms photos/window:idle_ms many/empty:idle_ms empty/window:idle_ms \
    many/window:hwm_mb
