#!/usr/bin/env bash
# "Open file" on a directory of 20,000 files: from the command to the panel painted
# with its first entries, beside a bare QListView filled with the same names (the
# floor), taking turns in the same run.
# usage: e2e-open-panel.sh [ROUNDS] [FILES]   (from the build directory's bench/)
source "$(cd "$(dirname "$0")" && pwd)/e2e-common.sh"
need "$here/open_panel_probe"
start_display
fresh_home
"$here/open_panel_probe" "${1:-7}" "${2:-20000}"
