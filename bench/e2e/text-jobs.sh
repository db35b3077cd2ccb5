#!/usr/bin/env bash
# Large texts, the same job in Quillbox (text_job_probe: the whole window and the
# find dialog's code) and in a bare QScintilla (floor_editor), taking turns:
#  - open a 100 MB UTF-8 text: time from process start to the first paint, peak
#    memory against the file's size; and a 200 MB text opens too;
#  - Find a string that occurs only at the end of a 200 MB text, beside grep -cF;
#  - Replace all of a frequent word in a 100 MB text as one undo step, then Undo.
# usage: e2e-text-jobs.sh [ROUNDS]   (from the build directory's bench/)
# needs: Xvfb (or QT_QPA_PLATFORM=offscreen), $PERF_DIR/gentext.py (see e2e-common.sh)
source "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
rounds=${1:-2}
need "$here/text_job_probe" "$here/floor_editor" "$perf/gentext.py"
python3 "$perf/gentext.py" $((100 * 1024 * 1024)) "$work/t100.txt"
python3 "$perf/gentext.py" $((200 * 1024 * 1024)) "$work/t200.txt"
printf '\nzqxjend marker\n' >>"$work/t200.txt"
# The most frequent word of the text's start stands for "a frequent word".
word=$(head -c 1000000 "$work/t100.txt" | tr -cs '[:alpha:]' '\n' | awk 'length($0) > 2' | sort | uniq -c |
    sort -rn | awk 'NR == 1 {print $2}')
echo "100 MB: $(stat -c %s "$work/t100.txt") bytes, replacing \"$word\" ($(grep -o -F -w "$word" "$work/t100.txt" | wc -l) times)"
echo "200 MB: $(stat -c %s "$work/t200.txt") bytes"
if [[ -z ${QT_QPA_PLATFORM:-} ]]; then start_display; fi
size=1000x700
for ((r = 1; r <= rounds; r++)); do
    echo "== round $r"
    record floor-open100 "$here/floor_editor" "$work/t100.txt" $size find nothing-like-this-anywhere
    fresh_home
    record qb-open100 "$here/text_job_probe" "$work/t100.txt" find nothing-like-this-anywhere
    fresh_home
    record qb-open200 "$here/text_job_probe" "$work/t200.txt"
    start=$(date +%s%N)
    n=$(grep -cF zqxjend "$work/t200.txt")
    echo "grep-find200 job_ms=$((($(date +%s%N) - start) / 1000000)) count=$n" >>"$results"
    tail -1 "$results" | sed 's/^/  /'
    record floor-find200 "$here/floor_editor" "$work/t200.txt" $size find zqxjend
    fresh_home
    record qb-find200 "$here/text_job_probe" "$work/t200.txt" find zqxjend
    record floor-repl100 "$here/floor_editor" "$work/t100.txt" $size replace "$word" "${word}X"
    fresh_home
    record qb-repl100 "$here/text_job_probe" "$work/t100.txt" replace "$word" "${word}X"
done
summary qb-open100/floor-open100:open_ms qb-open100/floor-open100:hwm_mb qb-find200/grep-find200:job_ms \
    qb-find200/floor-find200:job_ms qb-repl100/floor-repl100:job_ms qb-repl100/floor-repl100:hwm_mb
echo "peak memory / file size, 100 MB open: $(awk '$1 == "qb-open100" {for (i = 2; i <= NF; i++) if ($i ~ /^hwm_mb=/) {split($i, a, "="); print a[2] / 100; exit}}' "$results")"
