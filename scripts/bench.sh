#!/bin/sh
# Builds a Release build without sanitizers in its own folder and runs every benchmark. Each
# benchmark times its subject and a baseline in turn in one loop and prints their ratio as a
# counter (below 1: the subject is faster); a ratio with a target has it in the column beside it,
# named after it with "_target". The database benchmark writes into the build folder, which lies
# on disk, and removes what it wrote. Each benchmark's heading shows the machine's load averages
# (/proc/loadavg) and the cores, since other builds on the machine move the figures.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

build=${BRX_BENCH_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRX_SANITIZE=OFF -DBRX_BUILD_BENCH=ON
benches="array_bench str_bench token_bench database_bench generate_bench growth_bench ring_bench entity_bench behaviour_bench
engine_bench logic_bench entity_file_bench scenario_run_bench scenario_map_bench workspace_bench database_commands_bench
model_catalog_bench web_map_bench values_grid_bench wind_bench mesh_bench road_bench raster_bench elevation_bench arcinfo_bench shape_list_bench wire_frame_bench svg_bench
sim_build_bench simulink_model_bench model_gen_bench code_insight_bench diagram_paint_bench
trees_bench
diagram_drag_bench
openflt_bench
populate_bench
orbit_bench
rnav_bench
rnav_clean_bench
fom_read_bench"
# shellcheck disable=SC2086
cmake --build "$build" --parallel "${BRX_JOBS:-$(nproc)}" --target $benches map_bench layerdraw_bench live_beat_bench live_frame_bench string_tool_bench brx_stage

heading() {
    echo "== $1 (load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores)"
}

# Each row runs three times; its mean, median, spread (stddev) and cv follow the three runs.
runs="--benchmark_counters_tabular=true --benchmark_repetitions=3"

# Passes a benchmark's table through; after a row's median it names the figures whose three runs
# lie further apart than 20 % of their median, so that a row's fall is told from the machine's noise.
flag_spread() {
    awk '
    function number(text, unit) {
        unit = substr(text, length(text))
        if (unit == "k") return text * 1e3
        if (unit == "M") return text * 1e6
        if (unit == "G") return text * 1e9
        if (unit == "m") return text * 1e-3
        if (unit == "u") return text * 1e-6
        if (unit == "n") return text * 1e-9
        return text + 0
    }
    function report(row,   h, i, f, low, high, mid, wide, line, v) {
        line = ""
        for (h = 2; h <= columns; ++h) {
            if (header[h] == "Iterations" || header[h] ~ /_target$/)
                continue
            f = h == 2 ? 2 : h == 3 ? 4 : h + 2
            low = high = number(values[row, 1, f])
            for (i = 2; i <= count[row]; ++i) {
                v = number(values[row, i, f])
                if (v < low) low = v
                if (v > high) high = v
            }
            mid = number(median[f])
            if (mid != 0 && (high - low) / (mid < 0 ? -mid : mid) > 0.2)
                line = line sprintf(" %s %.0f %%", header[h], 100 * (high - low) / (mid < 0 ? -mid : mid))
        }
        if (line != "")
            print "   ^ " row ": its three runs differ by more than 20 % in" line
    }
    { print }
    /^Benchmark/ { columns = split($0, header); next }
    $1 ~ /_(mean|stddev|cv)$/ { next }
    $1 ~ /_median$/ {
        row = substr($1, 1, length($1) - 7)
        for (f = 1; f <= NF; ++f) median[f] = $f
        if (count[row] > 1) report(row)
        next
    }
    $1 ~ /^BM_/ {
        n = ++count[$1]
        for (f = 1; f <= NF; ++f) values[$1, n, f] = $f
    }'
}

cd "$build/bench"
for bench in $benches; do
    heading "$bench"
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen "./$bench" $runs | flag_spread
done
for bench in map_bench layerdraw_bench live_beat_bench live_frame_bench string_tool_bench; do
    heading "$bench"
    # shellcheck disable=SC2086
    "$root/cmake/with-display.sh" "./$bench" $runs | flag_spread
done
