#!/usr/bin/env bash
# Builds and runs every test, then the real program in a window under Xvfb, then the tests again
# under address and undefined-behaviour sanitizers, then each fuzz target for a short time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-20}
"$top/scripts/deps.sh"

echo "== build and test"
cmake -S "$top" -B "$top/build" -DMAREVANT_TESTS=ON -DMAREVANT_BENCH=ON >/dev/null
# Only what the steps below run: the tests, and the game with its tools for the real window.
cmake --build "$top/build" -j"$jobs" --target marevant_tests marevant make_sample_data window_probe
ctest --test-dir "$top/build" --output-on-failure -j"$jobs" --no-tests=error

echo "== real window"
skipped=""
"$top/scripts/real_window_test.sh" "$top/build" || { status=$?; [ "$status" = 77 ] || exit "$status"; skipped=" but the real-window test, SKIPPED"; }

echo "== sanitizer build and test"
# -O1: the sanitizers find the same faults, and the tests run in three fifths of the time of -O0.
cmake -S "$top" -B "$top/build-asan" -DMAREVANT_SANITIZE=ON -DMAREVANT_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build "$top/build-asan" -j"$jobs" --target marevant_tests
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$top/scripts/lsan_suppressions.txt" UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir "$top/build-asan" --output-on-failure -j"$jobs" --no-tests=error

if command -v clang++ >/dev/null; then
  echo "== fuzz targets (${fuzz_seconds}s each)"
  CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -DMAREVANT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build "$top/build-fuzz" -j"$jobs" --target fuzz_all
  # Seeds from the sample data, made once for all targets, each with the input length it may reach.
  seeds="$top/build-fuzz/seeds"; rm -rf "$seeds"
  "$top/build-fuzz/fuzz/make_fuzz_seeds" "$seeds"
  for f in "$top"/build-fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="$top/build-fuzz/corpus/$name"; mkdir -p "$corpus" "$seeds/$name"
    echo "-- $name"
    "$f" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=0 -len_control=0 \
      -max_len="$(cat "$seeds/$name.max_len" 2>/dev/null || echo 4096)" "$corpus" "$seeds/$name" 2>&1 | tail -n 2
  done
else
  echo "== clang++ not found: fuzz targets skipped"
fi
echo "== all passed$skipped"
