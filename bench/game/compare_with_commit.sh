#!/bin/bash
# Measures the game frame benchmarks of this tree and of an earlier commit one after the other on
# this machine, and prints each median beside the other with their ratio.
#
#   bench/game/compare_with_commit.sh COMMIT [FILTER] [REPETITIONS]
#
# The earlier commit is exported into a temporary folder and built there (release, ccache when it
# is installed); this tree's release build must exist (cmake --preset release && cmake --build
# --preset release --target bench_game). FILTER defaults to the seven-bot frame. On a shared
# machine use more repetitions, or compare instruction counts under callgrind instead.
set -euo pipefail

commit=${1:?usage: compare_with_commit.sh COMMIT [FILTER] [REPETITIONS]}
filter=${2:-BM_FullGameWithSevenBotsFrame}
repetitions=${3:-5}
root=$(git rev-parse --show-toplevel)
ours=$root/build/release/bench/game/bench_game
[ -x "$ours" ] || { echo "no release bench_game in $root/build/release; build it first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -C "$root" archive "$commit" | tar -x -C "$work"
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
(cd "$work" && cmake --preset release "${launcher[@]}" > "$work/configure.log" &&
    cmake --build --preset release -j "${JOBS:-5}" --target bench_game > "$work/build.log") ||
    { echo "the build of $commit failed; see its logs" >&2; exit 1; }

# "name cpu_time unit" per median; an argument of 0 is left off the name, as older benchmarks
# had no argument where 0 is now the plain case.
medians() {
    "$1" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2> /dev/null |
        awk -F, '$1 ~ /_median"?$/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); sub(/\/0$/, "", $1); print $1, $4, $5 }' |
        sort
}

medians "$work/build/release/bench/game/bench_game" > "$work/before.txt"
medians "$ours" > "$work/after.txt"
printf '%-48s %14s %14s %8s\n' "benchmark (median cpu time)" "$commit" "this tree" ratio
join "$work/before.txt" "$work/after.txt" |
    awk '{ printf "%-48s %11.1f %s %11.1f %s %8.3f\n", $1, $2, $3, $4, $5, $4 / $2 }'
