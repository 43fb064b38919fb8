#!/usr/bin/env bash
# CPU of one core the game takes while it sits still in a real window under Xvfb: on the title,
# or on the first stage's map with the clock stopped (reached by clicking through with xdotool).
# Usage: scripts/idle_cpu.sh [seconds] [large] [map]   (large: the 1152 by 896 window)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=10 large="" screen=title
for arg in "$@"; do
  case $arg in
    large) large=1 ;;
    map) screen=map ;;
    *) seconds=$arg ;;
  esac
done
command -v Xvfb >/dev/null || { echo "Xvfb is needed (apt-get install xvfb)"; exit 1; }
[ "$screen" = title ] || command -v xdotool >/dev/null || { echo "xdotool is needed for the map"; exit 1; }
cmake --build "$top/build" --target marevant make_sample_data window_probe >/dev/null
folder=$(mktemp -d)
trap 'kill "${game:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT
"$top/build/make_sample_data" "$folder" >/dev/null
# Screens other than the title sit in the middle of the large window.
dx=0 dy=0
if [ -n "$large" ]; then
  # The window mode is the 16-bit value at byte 18 of the settings file (0 small, else large).
  printf '\x01\x00' | dd of="$folder/MVSystem.dat" bs=1 seek=18 count=2 conv=notrunc status=none
  dx=128 dy=128
fi
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
(cd "$folder" && DISPLAY=$display SDL_AUDIODRIVER=dummy exec "$top/build/marevant") >/dev/null 2>&1 &
game=$!
sleep 3

if [ "$screen" = map ]; then
  x() { DISPLAY=$display timeout 5 xdotool "$@"; }
  win=$(x search --sync --onlyvisible --pid "$game" | head -n 1)
  # The press and the release land in different frames.
  click() {
    x mousemove --window "$win" "$1" "$2"; sleep 0.15
    x mousedown 1; sleep 0.15
    x mouseup 1; sleep "${3:-0.5}"
  }
  if [ -n "$large" ]; then click 928 332; else click 704 268; fi  # new game
  click $((140 + dx)) $((130 + dy))                                  # the first stage
  for _ in $(seq 10); do click $((660 + dx)) $((300 + dy)) 0.3; done # through the briefing
  click $((320 + dx)) $((608 + dy))                                  # next
  click $((320 + dx)) $((608 + dy)) 1                                # start
  for _ in $(seq 8); do click $((300 + dx)) $((200 + dy)) 0.4; done  # the opening messages
  x mousemove --window "$win" $((300 + dx)) $((200 + dy))
  shot="$folder/map.png"
  DISPLAY=$display import -window "$win" "png:$shot"
  "$top/build/window_probe" shows "$shot" 0 0 80 80 "$folder/GRP/main00.mvg" 0 144 >/dev/null ||
    { echo "the map did not show"; exit 1; }
  sleep 1
fi

ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" -v on="$screen" -v size="${large:+large}" \
  'BEGIN { printf "idle CPU on the %s%s: %.1f%% of one core\n", on, size ? " (large window)" : "", 100 * d / hz / s }'
