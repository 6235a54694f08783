#!/usr/bin/env bash
# End-to-end check of the window sizes of the real program under a virtual X
# server with a window manager:
#   bash window_modes.sh <path-to-vellmarch> <data-dir> <audio_check> <screen_probe>
# With the keyboard it walks to the options screen and steps the window-size
# choice: the window, measured from outside, must go 640x480 -> 960x720 ->
# 1280x960 -> full screen, where it fills the 1280x1024 display and the
# title picture sits at 4x (1280x960) between black bars 32 lines high; one
# more step brings back a 640x480 window.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.bash"

PROGRAM=${1:?usage: window_modes.sh <vellmarch> <data-dir> <audio_check> <screen_probe>}
DATA_DIR=${2:-}
SCREEN_PROBE=${4:?no screen_probe given}
e2e_begin
[ -x "$SCREEN_PROBE" ] || fail "no screen probe at $SCREEN_PROBE"
start_window_manager

PLAY="$WORK/play"
mkdir -p "$PLAY"
link_data "$PLAY"
start_game "$PLAY" modes

# Press-key screen -> title menu -> options (the second row of a fresh save).
wait_for_first_picture
tap_key z
tap_key Down
tap_key z

expect_window() {
    local want=$1 what=$2 size
    size=$(wait_for_size "$WINDOW" "$want")
    [ "$size" = "$want" ] || fail "$what: the window is $size, not $want"
}

tap_key z
expect_window 960x720 "3x"
tap_key z
expect_window 1280x960 "4x"
tap_key z
expect_window 1280x1024 "full screen"
GEOMETRY=$(window_geometry "$WINDOW")
[ "$GEOMETRY" = "0 0 1280 1024" ] || fail "full screen: the window is at $GEOMETRY, not covering the display"
xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
    fail "full screen: the window manager was not asked for full screen"

# Back to the title menu, whose picture covers the whole back screen.
tap_key Escape
PICTURE=""
for _ in $(seq 1 30); do
    PICTURE=$("$SCREEN_PROBE") || fail "cannot read the screen"
    [ "$PICTURE" = "0 32 1280 960 1280 1024" ] && break
    sleep 0.1
done
[ "$PICTURE" = "0 32 1280 960 1280 1024" ] ||
    fail "full screen: the picture is at '$PICTURE' (x y w h, screen w h), not 1280x960 between black bars"

# Title menu -> options -> the size choice comes round to 2x in a window.
tap_key Down
tap_key z
tap_key z
expect_window 640x480 "back to 2x"
xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && fail "2x: the window is still full screen"

close_game modes
echo "PASS: window 640x480 -> 960x720 -> 1280x960 -> full screen 1280x1024 with the picture at 4x between bars -> 640x480"
exit 0
