#!/bin/sh
# Sets up a Debian 12 machine when needed, then configures, builds and runs every test
# under AddressSanitizer and UndefinedBehaviorSanitizer: each test in a process of its own, then
# each test program whole, once in declared order and once shuffled (the seed is printed); then
# copies the tests' picture of the main window to docs/.
set -eu
cd "$(dirname "$0")/.."

./scripts/setup.sh
# Test programs killed at their time limit or stopped by a failure leave their shared-memory
# segments: those of processes that are gone go, before the run and after it, however it ends.
./scripts/leftovers.sh
trap './scripts/leftovers.sh' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

build=${BRX_BUILD_DIR:-build}
# Line tables only (-g1): the sanitizers' reports keep their files and lines, and the build
# takes a fraction of the disk that full debug information takes.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build "$build" --parallel "$(nproc)"

# GCC 12's sanitizer runtime takes a dynamic TLS block that happens to start 16 bytes into a page
# for an old glibc's block header and reads its bounds from the words before it: LeakSanitizer's
# tracer then dies on a wild read (signal 11) at exit, now and then. Its __tls_get_addr
# interceptor stays off.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/cmake/lsan.supp:print_suppressions=0"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --no-tests=error

# The tests passed: their picture of the main window on the Demo is the README's.
cp "$build/tests/app/main_window.png" docs/main_window.png

# Then each reader's fuzz target for 10 s on its committed corpus (scripts/fuzz.sh), from one
# fixed seed, so that a run that breaks a target repeats.
BRX_FUZZ_ARGS="-seed=3" ./scripts/fuzz.sh 10
