#!/usr/bin/env bash
# End-to-end check of the real program when it cannot start, under a virtual
# X server:   bash start_failures.sh <path-to-vellmarch> <data-dir>
# Each way it can fail must end the program within a few seconds with a
# non-zero status, one line on standard error that says what failed and what
# to do, and no window:
#   - no display at all (DISPLAY and WAYLAND_DISPLAY unset), and a DISPLAY
#     no X server answers, where SDL would fall back to an invisible driver;
#   - a video driver that does not exist (SDL_VIDEODRIVER);
#   - a folder without the game data: the message names the missing files,
#     where it looked and the README's play command;
#   - a second copy in the folder of a running one, which keeps running.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.bash"

PROGRAM=${1:?usage: start_failures.sh <vellmarch> <data-dir>}
DATA_DIR=${2:-}
FAIL_WAIT=15   # seconds a failing start may take (sanitizer builds start slowly)
e2e_begin

PLAY="$WORK/play"
mkdir -p "$PLAY"
link_data "$PLAY"

# Runs the program in folder $1 with the environment changes $3..., logs
# named $2; expects it to end by itself with a non-zero status, opening no
# window, and leaves its standard error in $WORK/$2.err.log.
expect_start_failure() {
    local folder=$1 name=$2 pid window=""
    shift 2
    (cd "$folder" && exec env "$@" "$PROGRAM") >"$WORK/$name.out.log" 2>"$WORK/$name.err.log" &
    pid=$!
    for _ in $(seq 1 $((FAIL_WAIT * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        window=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -z "$window" ] || { kill "$pid" 2>/dev/null; fail "$name: the program opened a window"; }
    wait_for_exit "$pid" 1
    [ "$EXIT_STATUS" = "timeout" ] && { kill "$pid" 2>/dev/null; fail "$name: still running after $FAIL_WAIT seconds"; }
    [ "$EXIT_STATUS" != "0" ] || fail "$name: exited with status 0 although it could not start"
    [ "$(grep -c '^vellmarch: ' "$WORK/$name.err.log")" = "1" ] ||
        fail "$name: expected one line of its own on standard error"
}

# Expects the log's line of the program to hold every string given.
expect_message() {
    local name=$1 line
    shift
    line=$(grep '^vellmarch: ' "$WORK/$name.err.log")
    for want in "$@"; do
        case "$line" in *"$want"*) ;; *) fail "$name: the message '$line' does not say '$want'" ;; esac
    done
}

# ---- no display -----------------------------------------------------------------------
expect_start_failure "$PLAY" nodisplay -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
expect_message nodisplay "no display" "set DISPLAY"

# A display number no server listens on: only SDL's invisible drivers would start.
expect_start_failure "$PLAY" deaddisplay -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:$(( ${DISPLAY#:} + 57 ))
expect_message deaddisplay "DISPLAY"

expect_start_failure "$PLAY" baddriver SDL_VIDEODRIVER=no_such_driver
expect_message baddriver "video driver" "no_such_driver"

# ---- no data ----------------------------------------------------------------------------
EMPTY="$WORK/empty"
mkdir -p "$EMPTY"
expect_start_failure "$EMPTY" nodata
expect_message nodata "$EMPTY" "grp/system.png" "grp/monster_data.csv" "mapdata/stage1.fmf" "scripts/play" "README"

# ---- a second copy beside a running one ----------------------------------------------------
start_game "$PLAY" first
expect_start_failure "$PLAY" second
expect_message second "already running" "close it"
kill -0 "$GAME_PID" 2>/dev/null || fail "the first copy stopped when the second started"
[ "$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | wc -l)" -ge 1 ] || fail "the first window went away"
close_game first

echo "PASS: no display, a dead display, a bad driver, no data and a second copy each end the start with a message"
exit 0
