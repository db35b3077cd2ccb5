#!/usr/bin/env bash
# Installs what Quillbox needs, builds it and starts it, on FILE when one is given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBOX_TESTS=OFF >/dev/null
cmake --build build-release --target quillbox -j"$(nproc)"
exec build-release/bin/quillbox "$@"
