#!/usr/bin/env bash
# Rewrites the stored frame checksums of tests/golden/ from the current build and sample data,
# and leaves every case's frame as a PNG in the folder given (default /tmp/marevant-golden), to
# be looked at before the new checksums are committed.
# Usage: scripts/update_golden.sh [png folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
pngs=${1:-/tmp/marevant-golden}
cmake --build "$top/build" -j4 --target marevant_tests make_sample_data
sample=$(mktemp -d)
trap 'rm -rf "$sample"' EXIT
"$top/build/make_sample_data" "$sample/data" >/dev/null
rm -rf "$pngs"
# Each suite writes its whole golden file, so each is run whole.
MAREVANT_SAMPLE_DATA="$sample/data" MAREVANT_UPDATE_GOLDEN=1 MAREVANT_GOLDEN_PNG="$pngs" \
  "$top/build/tests/marevant_tests" --gtest_filter='ScreensGolden.*:ResultsFrame.*:MapFullTablesFrame.*:MapOverlaysFrame.*'
echo "frames in $pngs"
