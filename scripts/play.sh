#!/usr/bin/env bash
# Builds the game, writes the sample data set into build-play/play when needed and starts the game there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
build="$top/build-play"
cmake -S "$top" -B "$build" -DMAREVANT_TESTS=OFF -DMAREVANT_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target marevant make_sample_data
mkdir -p "$build/play"
# The sample data is written when it is missing or the generator changed; a stamp beside it holds
# the generator's checksum. The settings and the saves in SAV stay.
stamp="$build/play/.sample-data-generator"
generator=$(sha256sum "$build/make_sample_data" | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$generator" ] || [ ! -f "$build/play/MVSystem.dat" ]; then
  keep=""
  if [ -f "$build/play/MVSystem.dat" ]; then keep=$(mktemp); cp "$build/play/MVSystem.dat" "$keep"; fi
  rm -f "$stamp"
  "$build/make_sample_data" "$build/play"
  if [ -n "$keep" ]; then cp "$keep" "$build/play/MVSystem.dat"; rm -f "$keep"; fi
  echo "$generator" > "$stamp"
fi
cd "$build/play"
exec "$build/marevant"
