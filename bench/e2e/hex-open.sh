#!/bin/bash
# Hex mode on a 3 GiB sparse file: the grid's open and jump to the end, beside
# xxd printing the same last screen. Run from the build directory's bench/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file="$dir/huge.bin"
printf start > "$file"
truncate -s 3G "$file"
for round in 1 2 3; do
  echo "round $round"
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$here/hex_probe" "$file"
  start=$(date +%s%N)
  xxd -s -640 "$file" > /dev/null
  echo "xxd_last_screen_ms=$(( ($(date +%s%N) - start) / 1000000 ))"
done
