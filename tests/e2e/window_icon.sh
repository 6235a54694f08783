#!/usr/bin/env bash
# End-to-end check of the window icon of the real program under a virtual X
# server:   bash window_icon.sh <path-to-vellmarch> <data-dir>
# The game carries its own 32x32 icon; the window must publish it in
# _NET_WM_ICON, where desktops read it: 32 by 32 pixels, see-through at the
# rounded corners and with the tower's lit window at (13, 14).
set -u
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.bash"

PROGRAM=${1:?usage: window_icon.sh <vellmarch> <data-dir>}
DATA_DIR=${2:-}
e2e_begin

PLAY="$WORK/play"
mkdir -p "$PLAY"
link_data "$PLAY"
start_game "$PLAY" icon

# "width, height, ARGB pixels..." one number a line.
xprop -id "$WINDOW" 32c _NET_WM_ICON >"$WORK/icon.txt" 2>&1
grep -q "_NET_WM_ICON(CARDINAL) =" "$WORK/icon.txt" || fail "the window has no icon: $(head -c 200 "$WORK/icon.txt")"
sed 's/^[^=]*= *//' "$WORK/icon.txt" | tr ',' '\n' | tr -d ' ' | grep . >"$WORK/icon.values"
mapfile -t VALUES <"$WORK/icon.values"
[ "${VALUES[0]}x${VALUES[1]}" = "32x32" ] || fail "the first icon is ${VALUES[0]}x${VALUES[1]}, not 32x32"
[ "${#VALUES[@]}" -ge $((2 + 32 * 32)) ] || fail "the icon holds ${#VALUES[@]} numbers, too few for 32x32"

pixel() { echo "${VALUES[$((2 + $2 * 32 + $1))]}"; }
[ "$(pixel 0 0)" = "0" ] || fail "the icon's corner is $(pixel 0 0), not see-through"
[ "$(pixel 13 14)" = "$((0xFFFAC848))" ] || fail "pixel (13,14) is $(printf '%#x' "$(pixel 13 14)"), not the lit window"
COLOURS=$(printf '%s\n' "${VALUES[@]:2:1024}" | sort -u | wc -l)
[ "$COLOURS" -ge 8 ] || fail "the icon has only $COLOURS colours"

close_game icon
echo "PASS: the window shows the game's 32x32 icon ($COLOURS colours)"
exit 0
