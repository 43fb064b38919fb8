#!/usr/bin/env bash
# Starts the real program under Xvfb in a fresh sample data folder, drives it with X input
# (xdotool) and checks each screen by probing screenshots of its window against the sample
# pictures the screen draws (build/window_probe). A screen that does not show fails the test and
# keeps its screenshot. Without Xvfb or another display the test is skipped, saying so, with
# exit status 77.
#
#   scripts/real_window_test.sh [build folder]      (default: build; needs marevant,
#                                                    make_sample_data and window_probe built)
set -Eeuo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out="$build/real-window"
data="$out/data"
shots="$out/shots"
probe="$build/window_probe"

# Steps that can be switched off while their screens are being reworked: name them here;
# REAL_WINDOW_ENABLE="system_menu save quit_from_map" tries them without editing this.
later=""
for step in ${REAL_WINDOW_ENABLE:-}; do later=${later//$step/}; done
enabled() { [[ " $later " != *" $1 "* ]]; }

# The caption the game gives its window and the client size of window mode 0.
caption="Marevant Ver1.51"
width=896 height=640
# Seconds each run of the game may take before it is ended: the walk takes about half a minute,
# several times that on a loaded machine. REAL_WINDOW_GAME_LIMIT=<seconds> gives another.
game_limit=${REAL_WINDOW_GAME_LIMIT:-600}

# A sanitizer build of the game (build-asan) reports leaks at exit: the system libraries' own are
# set aside, so that a report names ours.
export LSAN_OPTIONS="suppressions=$top/scripts/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

skip() { echo "real window: SKIPPED: $*"; exit 77; }
fail() {
    echo "real window: FAILED: $*" >&2
    echo "real window: screenshots and logs kept in $out" >&2
    exit 1
}

game_pid=""
# Whether the game's process (its time limit's, which the game runs under) is still running: one
# that has ended stays a zombie until it is waited for, and kill -0 still finds that.
game_running() {
    local state
    state=$(ps -o stat= -p "$game_pid" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}
# How the game ended, in game_end, from its status; it is waited for and forgotten. Only the
# script's own shell can wait for it.
game_end=""
wait_for_game_end() {
    local status=0
    wait "$game_pid" 2>/dev/null || status=$?
    game_pid=""
    if [ "$status" = 124 ]; then
        game_end="the game was ended by its time limit of $game_limit s"
    elif [ "$status" -gt 128 ]; then
        game_end="the game was killed by signal $((status - 128)) ($(kill -l "$((status - 128))"))"
    else
        game_end="the game exited with status $status"
    fi
}
# Fails saying how the game ended when it has, before $1.
fail_if_game_ended() {
    ((BASH_SUBSHELL == 0)) || return 0
    if [ -n "$game_pid" ] && ! game_running; then
        wait_for_game_end
        fail "$game_end before $1 (see $out/game-*.log)"
    fi
    return 0
}

trap 'fail_if_game_ended "\"$BASH_COMMAND\" (line $LINENO)"
      fail "\"$BASH_COMMAND\" failed (line $LINENO, called from line ${BASH_LINENO[0]})"' ERR

for tool in xdotool import; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh installs it)"
done
for exe in marevant make_sample_data window_probe; do
    [ -x "$build/$exe" ] || fail "$build/$exe is not built"
done

rm -rf "$out"
mkdir -p "$shots" "$out/run"
chmod 700 "$out/run"  # the game's single-instance lock, apart from any other copy running here

xvfb_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    # Wait for the server to be gone: one that exits late removes its socket, which a server
    # started next on the same display number would be using.
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true; fi
    return 0
}
trap cleanup EXIT

# A private X server on a free display number, tried until one answers.
if command -v Xvfb >/dev/null; then
    for _ in $(seq 5); do
        n=$((100 + RANDOM % 800))
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp 2>"$out/xvfb.log" &
        xvfb_pid=$!
        for _ in $(seq 50); do
            DISPLAY=":$n" timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1 && echo "$n" >"$out/display" && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        [ -s "$out/display" ] && break
        kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    done
fi
if [ -s "$out/display" ]; then
    export DISPLAY=":$(cat "$out/display")"
elif [ -n "${DISPLAY:-}" ] && timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "real window: Xvfb did not start, using DISPLAY=$DISPLAY"
else
    skip "no display and Xvfb could not start (see $out/xvfb.log)"
fi
"$build/make_sample_data" "$data" >"$out/make_sample_data.log"

# Every X call has a time limit: none may hang the run. A call on the window of a game that has
# ended fails saying so, not with the X error it gets; xdotool's own messages are in xdotool.log.
x() {
    local status=0
    timeout 5 xdotool "$@" 2>>"$out/xdotool.log" || status=$?
    [ "$status" = 0 ] && return 0
    fail_if_game_ended "xdotool $*"
    return "$status"
}

start_game() {
    (cd "$data" && SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$out/run" exec timeout "$game_limit" "$build/marevant") \
        >"$out/game-$1.log" 2>&1 &
    game_pid=$!
    win=""
    for _ in $(seq 100); do
        fail_if_game_ended "its window showed"
        # The program's own window only, should the display be shared.
        program=$(pgrep -P "$game_pid" | head -n 1) || true
        [ -n "$program" ] && win=$(x search --pid "$program" --onlyvisible --name '^Marevant' 2>/dev/null | head -n 1) || true
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || fail "no game window within 10 seconds"
}

shot() {
    fail_if_game_ended "the $1 screen"
    timeout 10 import -window "$win" "png:$shots/$1.png" 2>>"$out/import.log" || {
        fail_if_game_ended "the screenshot of $1"
        fail "no screenshot of $1"
    }
}

# A left click: the game sees the press and the release in different frames.
click() {
    x mousemove --window "$win" "$1" "$2"
    sleep 0.15
    x mousedown 1
    sleep 0.15
    x mouseup 1
}

# drag_right x y dx dy: a right-button drag by dx, dy in a few steps.
drag_right() {
    x mousemove --window "$win" "$1" "$2"
    sleep 0.1
    x mousedown 3
    # The game takes the drag's start where a frame first sees the button down, and its end
    # where one last sees it: give each a few frames.
    sleep 0.3
    for i in 1 2 3 4 5 6; do
        x mousemove --window "$win" $(($1 + $3 * i / 6)) $(($2 + $4 * i / 6))
        sleep 0.05
    done
    sleep 0.3
    x mouseup 3
}

# expect NAME PROBE...: within a few seconds the window shows every probe, each one
# "x y w h picture px py": the window's rectangle shows the sample picture's (a path in the data
# folder) from px, py.
expect() {
    local name=$1 ok p
    shift
    for _ in $(seq 20); do
        shot "$name"
        ok=1
        : >"$out/probe.log"
        for p in "$@"; do
            read -r px py pw ph pic sx sy <<<"$p"
            "$probe" shows "$shots/$name.png" "$px" "$py" "$pw" "$ph" "$data/$pic" "$sx" "$sy" >>"$out/probe.log" || ok=0
        done
        if [ "$ok" = 1 ]; then
            echo "ok   $name"
            return
        fi
        sleep 0.3
    done
    cat "$out/probe.log" >&2
    fail "the $name screen did not show (screenshot $shots/$name.png)"
}

# expect_moved NAME BEFORE "x y w h dx dy": the window's rectangle now shows what BEFORE
# showed dx, dy further on.
expect_moved() {
    local name=$1 before=$2
    read -r px py pw ph dx dy <<<"$3"
    for _ in $(seq 20); do
        shot "$name"
        if "$probe" moved "$shots/$before.png" "$shots/$name.png" "$px" "$py" "$pw" "$ph" "$dx" "$dy" >"$out/probe.log"; then
            echo "ok   $name"
            return
        fi
        sleep 0.3
    done
    cat "$out/probe.log" >&2
    fail "$name: the map did not move by $dx,$dy (screenshots $shots/$before.png, $shots/$name.png)"
}

expect_exit() {
    for _ in $(seq 50); do
        if ! game_running; then
            wait_for_game_end
            [ "$game_end" = "the game exited with status 0" ] || fail "$game_end on quitting (see $out/game-*.log)"
            echo "ok   quit"
            return
        fi
        sleep 0.1
    done
    fail "the game was still running 5 seconds after quitting"
}

not_yet() { echo "--   $1: not built yet, step off (the 'later' list in scripts/real_window_test.sh)"; }

# Probes of the screens, from where the screens draw the sample pictures.
title=("0 0 540 640 GRP/Menu00.mvg 0 0" "544 312 320 56 GRP/Menu01.mvg 0 56")
title_plate() { echo "320 8 256 48 GRP/$1 0 $2"; }

start=$SECONDS
start_game play
eval "$(x getwindowgeometry --shell "$win")"
[ "$(x getwindowname "$win")" = "$caption" ] || fail "window caption '$(x getwindowname "$win")', not '$caption'"
[ "$WIDTH"x"$HEIGHT" = "$width"x"$height" ] || fail "window client size ${WIDTH}x$HEIGHT, not ${width}x$height"
echo "ok   window: '$caption', ${WIDTH}x$HEIGHT"

expect title "${title[@]}"
size=$("$probe" size "$shots/title.png")
[ "$size" = "$width $height" ] || fail "screenshot of $size, not $width $height"

click 704 340  # continue
expect load "$(title_plate SaveB0.mvg 320)" "320 584 256 48 GRP/SaveB0.mvg 0 128"
click 448 608  # back
expect title-again "${title[@]}"

click 704 268  # new game
expect stage-selection "$(title_plate ScNamB0.mvg 272)" "32 108 216 32 GRP/scnam01.mvg 0 0" \
    "256 108 216 32 GRP/scnam01.mvg 0 192"
click 140 130  # stage 1
expect briefing "$(title_plate SenkyoB0.mvg 416)" "32 64 416 512 GRP/Briefing/101_1.mvg 0 0"
# Each click shows the next part of the briefing; the next button comes with its end.
for _ in $(seq 10); do
    click 660 300
    sleep 0.3
    shot briefing-end
    "$probe" shows "$shots/briefing-end.png" 192 584 256 48 "$data/GRP/SenkyoB0.mvg" 0 128 >/dev/null && break
done
expect briefing-end "192 584 256 48 GRP/SenkyoB0.mvg 0 128"
click 320 608  # next
expect victory-conditions "$(title_plate VictorB0.mvg 416)" "128 128 640 384 GRP/Victo101.mvg 0 0"
click 320 608  # start
expect map "0 0 80 80 GRP/main00.mvg 0 144"
# The stage's opening messages: each click finishes a message's typing or closes it; spare
# clicks land on open sea, where they do nothing.
for _ in $(seq 8); do
    click 300 200
    sleep 0.4
done
expect map-free "0 0 80 80 GRP/main00.mvg 0 144"

# Scrolling: the right scroll button moves the view 48 pixels, a right drag with the pointer.
# The rectangles keep clear of the buttons and the minimap drawn over the map.
click 884 320
expect_moved map-scrolled map-free "200 80 460 470 48 0"
drag_right 400 300 -60 -30
expect_moved map-dragged map-scrolled "200 80 400 400 60 30"

if enabled system_menu; then
    click 40 40
    expect system-menu "64 64 128 224 GRP/Menu04.mvg 0 0"
    click 128 272  # close
    expect map-again "0 0 80 80 GRP/main00.mvg 0 144"
else
    not_yet "system menu"
fi

if enabled save; then
    click 40 40
    expect system-menu-for-save "64 64 128 224 GRP/Menu04.mvg 0 0"
    click 128 144  # save
    expect save "$(title_plate SaveB0.mvg 320)"
    click 150 176  # the first slot
    sleep 0.5
    click 360 351  # yes
    for _ in $(seq 30); do compgen -G "$data/SAV/*" >/dev/null && break; sleep 0.1; done
    compgen -G "$data/SAV/*" >/dev/null || fail "saving wrote no file in $data/SAV"
    echo "ok   saved: $(cd "$data/SAV" && echo *)"
    click 448 608  # back
    expect map-after-save "0 0 80 80 GRP/main00.mvg 0 144"
else
    not_yet "save"
fi

if enabled quit_from_map; then
    click 40 40
    expect system-menu-for-quit "64 64 128 224 GRP/Menu04.mvg 0 0"
    click 128 240  # quit
    sleep 0.5
    click 352 360  # yes
    expect title-from-map "${title[@]}"
else
    not_yet "quit from the map"
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    start_game quit
    expect title-to-quit "${title[@]}"
fi
click 704 484  # quit
expect_exit

# The display lost under a running game (the X server ends, as at a logout): the settings are
# written as a quit writes them, a new file renamed over the old one, and the game ends with
# status 1. Only the test's own Xvfb may be ended.
if [ -n "$xvfb_pid" ]; then
    settings="$data/MVSystem.dat"
    cp "$settings" "$out/settings-before"
    inode=$(stat -c %i "$settings")
    start_game display-lost
    expect title-before-display-lost "${title[@]}"
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    for _ in $(seq 100); do
        game_running || break
        sleep 0.1
    done
    if game_running; then fail "the game was still running 10 seconds after the display went"; fi
    wait_for_game_end
    [ "$game_end" = "the game exited with status 1" ] || fail "$game_end when the display went (see $out/game-display-lost.log)"
    [ "$(stat -c %i "$settings")" != "$inode" ] || fail "the settings were not written when the display went"
    cmp -s "$settings" "$out/settings-before" || fail "the settings written when the display went are not the game's"
    if compgen -G "$data/*.tmp*" >/dev/null; then fail "a temporary was left: $(cd "$data" && echo *.tmp*)"; fi
    echo "ok   display lost: the settings written, status 1"
else
    echo "--   display lost: not tried, the display is not the test's own"
fi
echo "== real window: passed in $((SECONDS - start)) s"
