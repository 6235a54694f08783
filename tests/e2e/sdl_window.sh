#!/usr/bin/env bash
# End-to-end check of the real program under a virtual X server:
#   bash sdl_window.sh <path-to-vellmarch> <data-dir>
# It starts the game in a fresh folder with the data linked in, checks that a
# 640x480 window appears, then closes the window the way a window manager
# would and expects a clean exit with status 0. (What the program does when
# it cannot start is start_failures.sh.)
set -u
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.bash"

PROGRAM=${1:?usage: sdl_window.sh <vellmarch> <data-dir>}
DATA_DIR=${2:-}
e2e_begin

PLAY="$WORK/play"
mkdir -p "$PLAY"
link_data "$PLAY"
start_game "$PLAY" first
close_game first

echo "PASS: window 640x480, clean exit on close"
exit 0
