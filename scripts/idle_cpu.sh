#!/usr/bin/env bash
# CPU of one core the game takes while it sits on the title screen in a real window under Xvfb.
# Usage: scripts/idle_cpu.sh [seconds] [large]   (large: the 1152 by 896 window)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
command -v Xvfb >/dev/null || { echo "Xvfb is needed (apt-get install xvfb)"; exit 1; }
cmake --build "$top/build" --target marevant make_sample_data >/dev/null
folder=$(mktemp -d)
trap 'kill "${game:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT
"$top/build/make_sample_data" "$folder" >/dev/null
if [ "${2:-}" = large ]; then
  # The window mode is the 16-bit value at byte 18 of the settings file (0 small, else large).
  printf '\x01\x00' | dd of="$folder/MVSystem.dat" bs=1 seek=18 count=2 conv=notrunc status=none
fi
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
(cd "$folder" && DISPLAY=$display SDL_AUDIODRIVER=dummy exec "$top/build/marevant") >/dev/null 2>&1 &
game=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "idle CPU on the title: %.1f%% of one core\n", 100 * d / hz / s }'
