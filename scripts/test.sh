#!/usr/bin/env bash
# Installs what Quillbox needs, builds it with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite; then runs the tests
# of the background version writer in a ThreadSanitizer build of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLBOX_SANITIZE=ON -DQUILLBOX_BENCH=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-test
ctest --output-on-failure -j"$(nproc)"
cd ..

# ThreadSanitizer cannot share a build with AddressSanitizer. It needs the
# address layout it expects, which a randomised layout of some kernels breaks:
# randomisation is turned off for the run where the system allows that.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLBOX_TSAN=ON >/dev/null
cmake --build build-tsan -j"$(nproc)" --target logic_tests
fixed_layout=()
if setarch "$(uname -m)" -R true 2>/dev/null; then fixed_layout=(setarch "$(uname -m)" -R); fi
TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp halt_on_error=1" \
    "${fixed_layout[@]}" build-tsan/bin/logic_tests --gtest_filter='VersionStore*:VersionCopies*:DocumentWrite*:TextOpen*'
