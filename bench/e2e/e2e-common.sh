# Shared by the end-to-end scripts (sourced, not run): the X display, settings in
# temporary directories, the probes and the summary of the rounds.
#   QUILLBOX  the program (default: the build's bin/quillbox)
#   PROBES    where launchprobe and scrollprobe are built (default /tmp)
#   PERF_DIR  where genmosa.py and gentext.py are (default /work/shared/perf)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
quillbox=${QUILLBOX:-$here/../bin/quillbox}
probes=${PROBES:-/tmp}
perf=${PERF_DIR:-/work/shared/perf}
work=$(mktemp -d)
results=$work/results
: >"$results"
xvfb=
trap 'if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

need() {
    for f in "$@"; do
        [[ -e $f ]] || { echo "missing $f (see the header of $(basename "$0"))" >&2; exit 2; }
    done
}

start_display() {
    local display=:$((200 + RANDOM % 500))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    export DISPLAY=$display
}

# Fresh settings and version store for each start: every start is the same start.
fresh_home() {
    rm -rf "$work/home" "$work/system"
    mkdir -p "$work/home" "$work/system"
    export QUILLBOX_HOME=$work/home QUILLBOX_SYSTEM_DIR=$work/system
}

# record LABEL COMMAND...: runs a probe, keeps its first line of figures under LABEL.
record() {
    local label=$1 line
    shift
    line=$("$@" 2>>"$work/probe.log" | head -1) || true
    [[ -n $line ]] || line="failed=1"
    echo "$label $line" >>"$results"
    printf '  %-10s %s\n' "$label" "$line"
}

# summary [A/B:KEY ...]: the median of every figure per label, then for each
# A/B:KEY the difference and the ratio of the two labels' medians.
summary() {
    python3 - "$results" "$@" <<'PY'
import statistics, sys
rows, keys = {}, []
for line in open(sys.argv[1]):
    label, *pairs = line.split()
    for p in pairs:
        k, _, v = p.partition("=")
        try: v = float(v)
        except ValueError: continue
        if k == "n" or k == "events": continue
        if k not in keys: keys.append(k)
        rows.setdefault(label, {}).setdefault(k, []).append(v)
med = {l: {k: statistics.median(v) for k, v in d.items()} for l, d in rows.items()}
rounds = max((len(v) for d in rows.values() for v in d.values()), default=0)
print(f"\nmedians over {rounds} round(s):")
print("%-10s" % "" + "".join("%11s" % k for k in keys))
for l, d in med.items():
    print("%-10s" % l + "".join("%11s" % ("%.1f" % d[k] if k in d else "-") for k in keys))
for comparison in sys.argv[2:]:
    pair, key = comparison.split(":")
    a, b = pair.split("/")
    if key in med.get(a, {}) and key in med.get(b, {}):
        x, y = med[a][key], med[b][key]
        print(f"{a} - {b} {key}: {x - y:.1f}   {a} / {b}: {x / y if y else float('nan'):.2f}")
PY
}
