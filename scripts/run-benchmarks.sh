#!/bin/sh
# Builds the game and runs the benchmarks: five repetitions of each, then every
# benchmark's median and each engine figure's ratio to its baseline. Further
# arguments go to the benchmark program, e.g. --benchmark_filter=Frame.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$root/scripts/build.sh" | tail -n 1)
exec "$dir/bench/qh_benchmarks" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
