#!/usr/bin/env bash
# Builds the game, writes the sample data set into build-play/play and starts the game there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
build="$top/build-play"
cmake -S "$top" -B "$build" -DMAREVANT_TESTS=OFF -DMAREVANT_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target marevant make_sample_data
mkdir -p "$build/play"
# The sample data is rewritten each time; saves and settings changes in SAV stay.
if [ ! -f "$build/play/MVSystem.dat" ]; then
  "$build/make_sample_data" "$build/play"
else
  keep=$(mktemp); cp "$build/play/MVSystem.dat" "$keep"
  "$build/make_sample_data" "$build/play"
  cp "$keep" "$build/play/MVSystem.dat"; rm -f "$keep"
fi
cd "$build/play"
exec "$build/marevant"
