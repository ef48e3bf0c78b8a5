#!/bin/sh
# Builds the readers' fuzz targets with clang (libFuzzer, ASan and UBSan) in build-fuzz/ and runs
# each for the given seconds (default 60) on a copy of its committed corpus and fixed crash inputs,
# printing its runs and execs per second, whether its reader takes its own good file whole, and
# how many of its committed corpus files (the fuzzer's inputs, most of them refused) it takes
# whole. BRX_FUZZ_JOBS targets run side by side (default 4);
# BRX_FUZZ_BUILD_DIR names another build folder; BRX_FUZZ_ARGS adds libFuzzer flags (such as
# "-fork=1 -ignore_crashes=1", which goes on after a crash). An input that breaks a target is kept
# in <build>/findings/<target>/ and fails the run.
# fuzz.sh <seconds> <target>... builds and runs only those targets (BRX_FUZZ_BUILD_JOBS compiles
# side by side, default all processors). For files nested thousands deep:
# BRX_FUZZ_MAX_LEN lets the targets take inputs of up to that many bytes from the start, and
# BRX_FUZZ_STACK_KB runs them on a stack of that size, so that a recursion the reader does not
# bound overflows at a depth such inputs reach; BRX_FUZZ_FROM_SEED=1 starts from the target's
# seed alone, whose structure the mutator then nests, not from the committed inputs.
# BRX_FUZZ_RUNS ends each target once it has run that many inputs (its processes share them),
# the seconds given then bounding it: a night's run gives every target the same runs, however
# slow its inputs.
set -eu
cd "$(dirname "$0")/.."

build=${BRX_FUZZ_BUILD_DIR:-build-fuzz}

# One target: fuzz.sh --target <name> <seconds>.
if [ "${1:-}" = "--target" ]; then
    name=$2
    seconds=$3
    work="$build/fuzz-work/$name"
    findings="$build/findings/$name"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$findings"
    for kind in corpus regressions; do
        if [ -z "${BRX_FUZZ_FROM_SEED:-}" ] && [ -d "fuzz/$kind/$name" ]; then
            cp "fuzz/$kind/$name"/* "$work/corpus/" 2>/dev/null || true
        fi
    done
    length=""
    if [ -n "${BRX_FUZZ_MAX_LEN:-}" ]; then
        length="-max_len=$BRX_FUZZ_MAX_LEN -len_control=0"
    fi
    # Every input of these targets opens and saves a whole database or repository, fills and
    # clears the database's scenarios, or reads a whole object model, thousands of edges; the
    # entropic schedule's count of each edge a run hits takes a sixth to a third of their time,
    # so they run on the plain schedule.
    case $name in
    database | options | plugins | validation | bindings | replists | repository) schedule="-entropic=0" ;;
    entity | scenario | scntemplates | enttemplates | fomevolved | rastermaps) schedule="-entropic=0" ;;
    *) schedule="" ;;
    esac
    if [ -n "${BRX_FUZZ_STACK_KB:-}" ]; then
        # shellcheck disable=SC3045 # dash and bash both take -s
        ulimit -s "$BRX_FUZZ_STACK_KB"
    fi
    whole="none"
    if [ -d "fuzz/corpus/$name" ]; then
        whole=$(BRX_FUZZ_TALLY="fuzz/corpus/$name" "$build/fuzz/fuzz_$name" 2>"$work/tally-log" |
            sed -n 's/^read whole: //p')
    fi
    # Each input of the database target opens and saves a whole database, twice when it reads
    # whole: one process runs a few hundred a second, so three share its corpus, each taking in
    # the others' new inputs every second. Given a seed, the second and third take the next two.
    # Each input of the plug-ins target reads and writes the catalog files three times, some
    # twenty files an input, and each of the FED and FOM targets reads a whole object model: one
    # process of these runs 600 to 900 a second beside the other targets, so two share its corpus.
    case $name in
    database) processes=3 ;;
    plugins | fed | fom) processes=2 ;;
    *) processes=1 ;;
    esac
    budget=""
    if [ -n "${BRX_FUZZ_RUNS:-}" ]; then
        budget="-runs=$(((BRX_FUZZ_RUNS + processes - 1) / processes))"
    fi
    seed=$(printf '%s\n' "${BRX_FUZZ_ARGS:-}" | sed -n 's/.*-seed=\([0-9][0-9]*\).*/\1/p')
    log_of() {
        if [ "$1" -eq 1 ]; then echo "$work/log"; else echo "$work/log.$1"; fi
    }
    pids=""
    trap 'kill $pids 2>/dev/null; exit 130' INT
    trap 'kill $pids 2>/dev/null; exit 143' TERM
    trap 'kill $pids 2>/dev/null; exit 129' HUP
    process=1
    while [ "$process" -le "$processes" ]; do
        # Only the first writes the target's good file into the corpus, which the others read.
        seeds="$work/corpus"
        own=""
        if [ "$process" -gt 1 ]; then
            seeds=""
            [ -n "$seed" ] && own="-seed=$((seed + process - 1))"
        fi
        # shellcheck disable=SC2086
        BRX_FUZZ_SEEDS="$seeds" "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 \
            -rss_limit_mb=3072 -print_final_stats=1 -artifact_prefix="$findings/" $schedule $length $budget \
            ${BRX_FUZZ_ARGS:-} $own "$work/corpus" >"$(log_of "$process")" 2>&1 &
        pids="$pids $!"
        process=$((process + 1))
    done
    status=0
    runs=0
    speed=0
    failed=""
    process=1
    for pid in $pids; do
        log=$(log_of "$process")
        code=0
        wait "$pid" || code=$?
        if [ "$code" -ne 0 ] && [ "$status" -eq 0 ]; then
            status=$code
            failed=$log
        fi
        own_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        own_speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
        # Under -fork the jobs' progress lines carry the figures.
        if [ -z "$own_runs" ]; then
            own_runs=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$log" | tail -n 1)
            own_speed=$(sed -n 's/^#[0-9]*: cov:.* exec\/s \([0-9]*\) .*/\1/p' "$log" | tail -n 1)
        fi
        runs=$((runs + ${own_runs:-0}))
        speed=$((speed + ${own_speed:-0}))
        process=$((process + 1))
    done
    trap - INT TERM HUP
    across=""
    [ "$processes" -gt 1 ] && across=" in $processes processes"
    if [ "$status" -eq 0 ]; then
        printf '%-12s %10s runs %8s execs/s%s   read whole: %s\n' "$name" "$runs" "$speed" "$across" "${whole:-?}"
    else
        printf '%-12s FAILED after %s runs; log %s, inputs in %s\n' "$name" "$runs" "$failed" "$findings"
        grep -a -m 5 -E '^[a-z]+: |ERROR|runtime error' "$failed" || true
    fi
    exit "$status"
fi

seconds=${1:-60}
[ "$#" -gt 0 ] && shift
jobs=${BRX_FUZZ_JOBS:-4}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-g1 \
    -DCMAKE_CXX_FLAGS=-g1 -DBRX_FUZZ=ON -DBRX_BUILD_TESTS=OFF -DBRX_BUILD_BENCH=OFF >/dev/null
# Only the named targets are built when there are any.
programs=brx_fuzz_all
if [ "$#" -gt 0 ]; then
    programs=$(printf 'fuzz_%s ' "$@")
fi
# shellcheck disable=SC2086
cmake --build "$build" --target $programs --parallel "${BRX_FUZZ_BUILD_JOBS:-$(nproc)}"

# The targets' private folders are made and scanned on every input: in memory when there is room.
# They lie in one folder of this run's, which goes when the run ends, however it ends; each
# target process (a -fork child too) has a watcher that removes its own when it ends, and the
# run's folder has one too (below). What an older run left goes at the next run's start.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
./scripts/leftovers.sh
scratch="${TMPDIR:-/tmp}/brx-fuzz-run-$$"
mkdir -p "$scratch"
# The run and every process it starts hold the write end of the folder's pipe; once the last of
# them is gone, killed at a time limit too, the watcher, in a session of its own that a kill of
# the run's process group spares, removes the folder: never under a target still running.
if command -v setsid >/dev/null; then
    mkfifo "$scratch/.held"
    # shellcheck disable=SC2016 # expanded by the watcher's shell
    setsid sh -c 'cat <"$1" >/dev/null; rm -rf -- "$2"' watcher "$scratch/.held" "$scratch" \
        </dev/null >/dev/null 2>&1 &
    exec 9>"$scratch/.held"
else
    trap 'rm -rf "$scratch"' EXIT
fi
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
export TMPDIR="$scratch"
# As in the test command: the runtime's __tls_get_addr interceptor misreads some TLS blocks.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/cmake/lsan.supp:print_suppressions=0"
if [ "$#" -gt 0 ]; then
    printf '%s\n' "$@"
else
    ls "$build/fuzz" | sed -n 's/^fuzz_//p'
fi | xargs -P "$jobs" -I{} "$0" --target {} "$seconds" &
targets=$!
# The processes started under the given one.
descendants() {
    for child in $(pgrep -P "$1"); do
        echo "$child"
        descendants "$child"
    done
}
# A signal to the run ends the targets running and starts no other: xargs and its target
# scripts are held, so that none starts a process more, while they and all they started are
# sent the signal's end.
stop() {
    kill -STOP "$targets" 2>/dev/null || true
    scripts=$(pgrep -P "$targets" || true)
    # shellcheck disable=SC2086
    kill -STOP $scripts 2>/dev/null || true
    for script in $scripts; do
        # shellcheck disable=SC2046
        kill -TERM $(descendants "$script") "$script" 2>/dev/null || true
    done
    kill -TERM "$targets" 2>/dev/null || true
    # shellcheck disable=SC2086
    kill -CONT $scripts "$targets" 2>/dev/null || true
    exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM
trap 'stop 129' HUP
wait "$targets"
