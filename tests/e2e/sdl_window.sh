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

PROGRAM=${1:?usage: sdl_window.sh <vellmarch> <data-dir>}
DATA_DIR=${2:-}
WINDOW_WAIT=60   # seconds for a window to appear (sanitizer builds start slowly)
EXIT_WAIT=20     # seconds for the program to end after its window closed

PROGRAM=$(cd "$(dirname "$PROGRAM")" && pwd)/$(basename "$PROGRAM")
WORK=$(mktemp -d /tmp/vellmarch-e2e-XXXXXX)
XVFB_PID=""
GAME_PID=""

fail() {
    echo "FAIL: $*" >&2
    for f in "$WORK"/*.log; do
        [ -f "$f" ] && { echo "--- $f" >&2; tail -n 20 "$f" >&2; }
    done
    exit 1
}

cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill "$GAME_PID" 2>/dev/null; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

for tool in Xvfb xdotool xwininfo python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$PROGRAM" ] || fail "no program at $PROGRAM"

# ---- a virtual X server on a free display -------------------------------------
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 1 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$WORK/display")"
export SDL_AUDIODRIVER=dummy
# The display and input libraries SDL loads keep a few allocations until the
# process ends; the leak checker would blame them on the game. Leaks of our own
# code are checked by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Sends WM_DELETE_WINDOW to a window, as a window manager's close button does.
close_window() {
    python3 - "$1" <<'PY'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.POINTER(Event)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.l[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.xclient.l[1] = 0  # CurrentTime
x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
PY
}

# Prints the id of the first visible window of a process, waiting for it.
wait_for_window() {
    local pid=$1 id=""
    for _ in $(seq 1 $((WINDOW_WAIT * 10))); do
        kill -0 "$pid" 2>/dev/null || return 1
        id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits for a child process to end; sets EXIT_STATUS to its exit status, or
# to "timeout". Runs in this shell (not a subshell) so that it may wait.
wait_for_exit() {
    local pid=$1 seconds=$2
    EXIT_STATUS=timeout
    for _ in $(seq 1 $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            EXIT_STATUS=$?
            return
        fi
        sleep 0.1
    done
}

# Starts the game in folder $1 and checks its window; leaves GAME_PID and WINDOW set.
start_game() {
    local folder=$1 name=$2
    (cd "$folder" && exec "$PROGRAM") >"$WORK/$name.out.log" 2>"$WORK/$name.err.log" &
    GAME_PID=$!
    WINDOW=$(wait_for_window "$GAME_PID") || fail "$name: no window appeared"
    # The window gets its size from the scale set at start-up; give it a moment.
    local size=""
    for _ in $(seq 1 50); do
        size=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
        [ "$size" = "640x480" ] && break
        sleep 0.1
    done
    [ "$size" = "640x480" ] || fail "$name: window is $size, not 640x480"
}

close_game() {
    local name=$1 status
    close_window "$WINDOW" || fail "$name: could not send the close message"
    wait_for_exit "$GAME_PID" "$EXIT_WAIT"
    status=$EXIT_STATUS
    [ "$status" = "timeout" ] && fail "$name: did not exit within $EXIT_WAIT seconds of the close"
    [ "$status" = "0" ] || fail "$name: exited with status $status"
    GAME_PID=""
}

# ---- the game with its data ------------------------------------------------------------
PLAY="$WORK/play"
mkdir -p "$PLAY"
if [ -n "$DATA_DIR" ] && [ -d "$DATA_DIR" ]; then
    for entry in "$DATA_DIR"/*; do
        case "$(basename "$entry")" in save.dat*) continue ;; esac  # a fresh save each run
        [ -e "$entry" ] && ln -s "$(cd "$(dirname "$entry")" && pwd)/$(basename "$entry")" "$PLAY/"
    done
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
