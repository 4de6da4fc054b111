#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (and the standard
# library's bounds checks) into build-asan/, then runs the whole test suite there: unit,
# integration, fuzz replays, end-to-end runs and demo replays. The first report of any sanitizer
# stops the process that made it, so the test fails. Prints how long the build and the tests took.
#   scripts/sanitize.sh [ctest arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTRO_SANITIZE_BUILD:-$root/build-asan}
jobs=$(nproc)
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"

# Programs the build runs (the media generator) and the tests start (the game, probes) inherit
# these, so their reports fail the build or the tests too.
# The game's own fault handler stays in charge of the signals its crash-report tests raise, on
# the alternate signal stacks it gives each thread (the sanitizer must not set or free its own).
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:allow_user_segv_handler=1:use_sigaltstack=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize-lsan.supp:print_suppressions=0"
start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRO_BENCH=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j "$jobs"
built=$(date +%s)

status=0
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 900 "$@") || status=$?
end=$(date +%s)
echo "sanitize: build $((built - start)) s, tests $((end - built)) s, total $((end - start)) s, ctest exit $status"
exit $status
