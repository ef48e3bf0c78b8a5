#!/bin/sh
# Runs rows of a benchmark program in several code layouts. The program is linked again with a
# block of padding of each size before its first object, which shifts all of its code and that of
# the libraries after it; each row then runs in a process of its own, layout after layout, round
# after round. Prints each row's counters (targets aside): the median over all runs, the lowest
# and the highest, and the median of each layout. One build's time can move by half with its
# layout alone: a change shows in these medians, not in one build's figures.
# Usage: scripts/bench-layouts.sh <bench program> <row filter>...
#   BRX_BENCH_DIR  the configured Release build (build-bench), built here if needed
#   BRX_LAYOUTS    how many layouts (8), 448 bytes of padding apart
#   BRX_ROUNDS     how many runs of each row in each layout (2)
#   BRX_CPUS       the CPUs the runs are held to, as taskset takes them (none)
set -eu
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
    echo "usage: $0 <bench program> <row filter>..." >&2
    exit 2
fi
bench=$1
shift
build=${BRX_BENCH_DIR:-build-bench}
layouts=${BRX_LAYOUTS:-8}
rounds=${BRX_ROUNDS:-2}
if [ ! -f "$build/build.ninja" ]; then
    echo "$build is no configured Ninja build: run scripts/bench.sh, or cmake with -G Ninja, first" >&2
    exit 1
fi
cmake --build "$build" --target "$bench" >/dev/null
link=$(ninja -C "$build" -t commands "bench/$bench" | tail -n 1)
case $link in
*" bench/CMakeFiles/$bench.dir/"*) ;;
*)
    echo "the link line of bench/$bench names none of its objects" >&2
    exit 1
    ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

i=0
while [ "$i" -lt "$layouts" ]; do
    pad=$((i * 448))
    printf '.text\n.skip %d, 0x90\n.section .note.GNU-stack,"",@progbits\n' $((pad + 1)) | as -o "$work/pad$pad.o"
    relinked=$(printf '%s\n' "$link" | sed "s| bench/CMakeFiles/$bench.dir/| $work/pad$pad.o &|; s| -o bench/$bench | -o $work/$bench-$pad |")
    (cd "$build" && sh -c "$relinked")
    i=$((i + 1))
done

run() {
    if [ -n "${BRX_CPUS:-}" ]; then
        taskset -c "$BRX_CPUS" "$@"
    else
        "$@"
    fi
}

# One line a counter of a run: row, layout, counter, value.
round=0
while [ "$round" -lt "$rounds" ]; do
    i=0
    while [ "$i" -lt "$layouts" ]; do
        pad=$((i * 448))
        for filter in "$@"; do
            run "$work/$bench-$pad" --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null | awk -F, -v pad="$pad" '
                /^name,/ { for (f = 1; f <= NF; ++f) { gsub(/"/, "", $f); header[f] = $f } next }
                /^"/ {
                    gsub(/"/, "", $1)
                    for (f = 11; f <= NF; ++f)
                        if ($f != "" && header[f] !~ /_target$/)
                            print $1, pad, header[f], $f
                }' >>"$work/runs"
        done
        i=$((i + 1))
    done
    round=$((round + 1))
done

echo "== $bench in $layouts layouts, $rounds rounds (load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores)"
sort -k1,1 -k3,3 -k4,4g "$work/runs" | awk '
    function flush() {
        if (n == 0)
            return
        printf "%-55s %-20s median %-10.4g (%.4g-%.4g)\n", row, counter, values[int((n + 1) / 2)], values[1], values[n]
        n = 0
    }
    {
        if ($1 != row || $3 != counter)
            flush()
        row = $1
        counter = $3
        values[++n] = $4
    }
    END { flush() }'
echo "-- by layout (median of the rounds; the padding in bytes)"
sort -k1,1 -k3,3 -k2,2n -k4,4g "$work/runs" | awk '
    function flush() {
        if (n == 0)
            return
        line = line sprintf(" %s:%.4g", pad, values[int((n + 1) / 2)])
        n = 0
    }
    function end() {
        flush()
        if (line != "")
            printf "%-55s %-20s%s\n", row, counter, line
        line = ""
    }
    {
        if ($1 != row || $3 != counter)
            end()
        else if ($2 != pad)
            flush()
        row = $1
        counter = $3
        pad = $2
        values[++n] = $4
    }
    END { end() }'
