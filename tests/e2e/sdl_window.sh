#!/usr/bin/env bash
# End-to-end check of the real program under a virtual X server:
#   bash sdl_window.sh <path-to-vellmarch> <data-dir>
# It starts the game in a fresh folder (with the data linked in when the data
# folder exists), checks that a 640x480 window appears, that a second copy
# started beside it is refused and exits, then closes the window the way a
# window manager would and expects a clean exit with status 0. The game is
# then started once more in an empty folder, with no data at all, and must
# open its window and close cleanly too.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.bash"

PROGRAM=${1:?usage: sdl_window.sh <vellmarch> <data-dir>}
DATA_DIR=${2:-}
e2e_begin

# ---- the game with its data ------------------------------------------------------------
PLAY="$WORK/play"
mkdir -p "$PLAY"
if [ -n "$DATA_DIR" ] && [ -d "$DATA_DIR" ]; then
    link_data "$PLAY"
fi
start_game "$PLAY" first

# ---- a second copy beside it is refused ---------------------------------------------------
(cd "$PLAY" && exec "$PROGRAM") >"$WORK/second.out.log" 2>"$WORK/second.err.log" &
SECOND_PID=$!
# While it runs, it must show no window of its own.
SECOND_WINDOW=""
for _ in $(seq 1 $((EXIT_WAIT * 10))); do
    kill -0 "$SECOND_PID" 2>/dev/null || break
    SECOND_WINDOW=$(xdotool search --pid "$SECOND_PID" 2>/dev/null | head -n 1)
    [ -n "$SECOND_WINDOW" ] && break
    sleep 0.1
done
[ -z "$SECOND_WINDOW" ] || { kill "$SECOND_PID" 2>/dev/null; fail "the second copy opened a window"; }
wait_for_exit "$SECOND_PID" 1
status=$EXIT_STATUS
[ "$status" = "timeout" ] && { kill "$SECOND_PID" 2>/dev/null; fail "the second copy did not exit"; }
[ "$status" = "0" ] || fail "the second copy exited with status $status"
grep -q "already running" "$WORK/second.err.log" || fail "the second copy did not say why it stopped"
[ "$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" -ge 1 ] || fail "the first window went away"
kill -0 "$GAME_PID" 2>/dev/null || fail "the first copy stopped when the second started"

# ---- closing the window ends the program cleanly ------------------------------------------
close_game first

# ---- no data at all -------------------------------------------------------------------------
EMPTY="$WORK/empty"
mkdir -p "$EMPTY"
start_game "$EMPTY" nodata
close_game nodata

echo "PASS: window 640x480, second copy refused, clean exit on close (with and without data)"
exit 0
