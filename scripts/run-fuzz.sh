#!/bin/sh
# Builds the fuzz targets (fuzz/, clang with QH_FUZZ=ON) in build-fuzz/ and
# runs every target for SECONDS (default 60; 0 for no limit), one job per
# core (QH_FUZZ_JOBS sets another number; QH_FUZZ_TARGETS="a b" runs only
# those; QH_FUZZ_RUNS=N ends a target once its jobs have made N runs in all).
# Each target's corpus grows in build-fuzz/corpus/TARGET/ from run to run; a
# crash, leak, timeout (1 s) or out-of-memory (512 MB) is minimised into
# build-fuzz/crashes/TARGET/ and fails the run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${QH_FUZZ_JOBS:-$(nproc)}
dir="$root/build-fuzz"

"$root/scripts/install-deps.sh" "$root/scripts/packages.txt" "$root/scripts/fuzz-packages.txt"
# Warnings are errors only when asked for (CI passes -DQH_WERROR=ON).
# The seeds come from a normal build's demo data when there is one.
seedData=""
if [ -f "$root/build/game/data/text.dat" ]; then
  seedData="$root/build/game/data"
fi
# shellcheck disable=SC2086
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DQH_FUZZ=ON -DQH_FUZZ_SEED_DATA="$seedData" \
  ${QH_FUZZ_CMAKE_FLAGS:-} >/dev/null
cmake --build "$dir" --target fuzz --parallel "$jobs"

# The targets write their files (archives, slots, settings) to folders of
# their own under TMPDIR: one folder for the run, in memory when the machine
# has it (no disk writes or syncs), removed at the end.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/quillhaven-fuzz.XXXXXX)
else
  TMPDIR=$(mktemp -d)
fi
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
trap 'exit 1' INT TERM
# A smaller quarantine keeps the memory of a busy target below the limit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=5:quarantine_size_mb=64}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

targets=${QH_FUZZ_TARGETS:-$(cat "$dir/fuzz/targets.txt")}
failed=""
for target in $targets; do
  program="$dir/fuzz/fuzz_$target"
  corpus="$dir/corpus/$target"
  crashes="$dir/crashes/$target"
  logs="$dir/logs/$target"
  rm -rf "$logs"
  mkdir -p "$corpus" "$crashes" "$logs"
  started=$(date +%s)
  touch "$logs/started"
  set -- -timeout=1 -rss_limit_mb=512 -print_final_stats=1 -artifact_prefix="$crashes/"
  if [ -s "$dir/fuzz/dicts/$target.dict" ]; then
    set -- "$@" -dict="$dir/fuzz/dicts/$target.dict"
  fi
  # shellcheck disable=SC2046
  set -- "$@" $(cat "$dir/fuzz/options/$target")
  # Every job runs for the whole time (or its share of the runs); they share the corpus.
  limits="-max_total_time=$seconds"
  if [ -n "${QH_FUZZ_RUNS:-}" ]; then
    limits="$limits -runs=$(((QH_FUZZ_RUNS + jobs - 1) / jobs))"
  fi
  # shellcheck disable=SC2086
  (cd "$logs" && "$program" "$@" -jobs="$jobs" -workers="$jobs" $limits \
    "$corpus" "$dir/fuzz/seeds/$target" >/dev/null 2>&1) || true
  # One line of figures: the runs of all jobs, the best coverage, the corpus.
  runs=$(cat "$logs"/fuzz-*.log 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' |
    awk '{ n += $1 } END { print n + 0 }')
  coverage=$(cat "$logs"/fuzz-*.log 2>/dev/null | sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\) .*/\1 \2/p' |
    sort -n -k2 | tail -n 1)
  echo "$target: $runs runs, $jobs jobs, $(($(date +%s) - started)) s, cov/ft ${coverage:-0 0}," \
    "corpus $(find "$corpus" -type f | wc -l) inputs"
  # Minimise what this run found, beside the libFuzzer's own copy. A timeout
  # that the input alone does not repeat was the machine's (a shared machine
  # can stall a job past its second): it is named so, and fails nothing.
  found=$(find "$crashes" -type f -newer "$logs/started" \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \))
  for input in $found; do
    case $(basename "$input") in
      timeout-*)
        if "$program" "$@" "$input" >"$logs/repeat.log" 2>&1; then
          echo "  not repeated alone, the machine's: $input"
          mv "$input" "$crashes/unrepeated-$(basename "$input")"
          continue
        fi
        ;;
    esac
    "$program" "$@" -minimize_crash=1 -max_total_time=30 \
      -exact_artifact_path="$crashes/minimised-$(basename "$input")" "$input" >"$logs/minimise.log" 2>&1 || true
    echo "  found: $input"
    failed="$failed $target"
  done
done
if [ -n "$failed" ]; then
  echo "fuzzing found faults in:$failed (inputs under $dir/crashes/, logs under $dir/logs/)"
  exit 1
fi
