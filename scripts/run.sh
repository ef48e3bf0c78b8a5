#!/bin/sh
# Sets up a Debian 12 machine when needed, builds the workstation without tests, benchmarks or
# sanitizers in a build folder of its own, stages its installation folder with the engine's
# include/ and lib/ that simulations build against, and starts it on the bundled Demo database. Further arguments go to the program.
set -eu
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: no display: set DISPLAY, or QT_QPA_PLATFORM (QT_QPA_PLATFORM=offscreen runs without one)" >&2
    exit 1
fi

./scripts/setup.sh

build=${BRX_RUN_BUILD_DIR:-build-run}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_SANITIZE=OFF \
    -DBRX_BUILD_TESTS=OFF -DBRX_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)" --target brindlex brx_stage brx_engine

install=$(cd "$build/install" && pwd)
BRINDLEX_DIR=$install PATH="$install/bin:$PATH" exec "$install/bin/brindlex" /l Demo "$@"
