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
cmake --build "$build" --parallel "${BRX_JOBS:-$(nproc)}" --target $benches map_bench layerdraw_bench live_beat_bench live_frame_bench brx_stage

heading() {
    echo "== $1 (load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores)"
}

cd "$build/bench"
for bench in $benches; do
    heading "$bench"
    QT_QPA_PLATFORM=offscreen "./$bench" --benchmark_counters_tabular=true
done
for bench in map_bench layerdraw_bench live_beat_bench live_frame_bench; do
    heading "$bench"
    "$root/cmake/with-display.sh" "./$bench" --benchmark_counters_tabular=true
done
