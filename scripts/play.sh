#!/usr/bin/env bash
# Builds the game, writes the sample data set into build/play and starts the game there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -DMAREVANT_TESTS=OFF -DMAREVANT_BENCH=OFF >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target marevant make_sample_data
mkdir -p "$top/build/play"
# The sample data is rewritten each time; saves and settings changes in SAV stay.
if [ ! -f "$top/build/play/MVSystem.dat" ]; then
  "$top/build/make_sample_data" "$top/build/play"
else
  keep=$(mktemp); cp "$top/build/play/MVSystem.dat" "$keep"
  "$top/build/make_sample_data" "$top/build/play"
  cp "$keep" "$top/build/play/MVSystem.dat"; rm -f "$keep"
fi
cd "$top/build/play"
exec "$top/build/marevant"
