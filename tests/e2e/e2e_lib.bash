# Shared pieces of the end-to-end scripts of the real program (sourced, not
# run): a virtual X server, a window manager when a test needs one, the game
# started in a folder of its own, key taps, window sizes and a clean close.
# A script sets PROGRAM (and DATA_DIR when it uses the data) before calling
# e2e_begin.

WINDOW_WAIT=60   # seconds for a window to appear (sanitizer builds start slowly)
EXIT_WAIT=20     # seconds for the program to end after its window closed
XVFB_PID=""
WM_PID=""
GAME_PID=""
WORK=""

fail() {
    echo "FAIL: $*" >&2
    for f in "$WORK"/*.log; do
        [ -f "$f" ] && { echo "--- $f" >&2; tail -n 20 "$f" >&2; }
    done
    exit 1
}

e2e_cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill "$GAME_PID" 2>/dev/null; fi
    if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null; wait "$WM_PID" 2>/dev/null; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi
    [ -n "$WORK" ] && rm -rf "$WORK"
}

# Checks the tools named, makes the work folder and starts a 1280x1024
# virtual X server on a free display.
e2e_begin() {
    PROGRAM=$(cd "$(dirname "$PROGRAM")" && pwd)/$(basename "$PROGRAM")
    WORK=$(mktemp -d /tmp/vellmarch-e2e-XXXXXX)
    trap e2e_cleanup EXIT
    for tool in Xvfb xdotool xwininfo xprop python3 "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
    [ -x "$PROGRAM" ] || fail "no program at $PROGRAM"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$WORK/display")"
    # Only the X server counts: without it SDL would fall back to a window no
    # one can see, and the test would wait in vain instead of saying why.
    export SDL_VIDEODRIVER=x11
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    # The display and input libraries SDL loads keep a few allocations until the
    # process ends; the leak checker would blame them on the game. Leaks of our own
    # code are checked by the unit tests.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# A window manager, for the tests that need one to act on the program's
# requests (full screen is a request to the window manager under X).
start_window_manager() {
    command -v openbox >/dev/null || fail "openbox is not installed"
    openbox --sm-disable >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    fail "the window manager did not start"
}

# Links every data file of DATA_DIR into folder $1, leaving out the save so
# that each run starts fresh.
link_data() {
    local folder=$1 entry
    [ -n "${DATA_DIR:-}" ] && [ -d "$DATA_DIR" ] || fail "no sample data at ${DATA_DIR:-<none>}"
    for entry in "$DATA_DIR"/*; do
        case "$(basename "$entry")" in save.dat*) continue ;; esac
        [ -e "$entry" ] && ln -s "$(cd "$(dirname "$entry")" && pwd)/$(basename "$entry")" "$folder/"
    done
}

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

# "X Y WIDTH HEIGHT" of a window on the screen.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
                              /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# Waits up to five seconds for a window to reach size $2 ("WIDTHxHEIGHT");
# prints the size it has at the end.
wait_for_size() {
    local id=$1 want=$2 size=""
    for _ in $(seq 1 50); do
        size=$(window_geometry "$id" | awk '{print $3 "x" $4}')
        [ "$size" = "$want" ] && break
        sleep 0.1
    done
    echo "$size"
}

# Starts the game in folder $1 (logs named $2) and waits for its window of
# 640x480; leaves GAME_PID and WINDOW set.
start_game() {
    local folder=$1 name=$2 size
    (cd "$folder" && exec "$PROGRAM") >"$WORK/$name.out.log" 2>"$WORK/$name.err.log" &
    GAME_PID=$!
    WINDOW=$(wait_for_window "$GAME_PID") || fail "$name: no window appeared on display $DISPLAY"
    # The window gets its size from the scale set at start-up; give it a moment.
    size=$(wait_for_size "$WINDOW" 640x480)
    [ "$size" = "640x480" ] || fail "$name: window is $size, not 640x480"
}

# Closes the game's window and expects a clean exit with status 0.
close_game() {
    local name=$1 status
    close_window "$WINDOW" || fail "$name: could not send the close message"
    wait_for_exit "$GAME_PID" "$EXIT_WAIT"
    status=$EXIT_STATUS
    [ "$status" = "timeout" ] && fail "$name: did not exit within $EXIT_WAIT seconds of the close"
    [ "$status" = "0" ] || fail "$name: exited with status $status"
    GAME_PID=""
}

# Waits up to WINDOW_WAIT seconds until the game's window shows a picture
# that fills it: the first frame of the press-key screen, drawn once start-up
# is over and keys are read. Needs SCREEN_PROBE.
wait_for_first_picture() {
    local geometry want got=""
    geometry=$(window_geometry "$WINDOW")
    want="0 0 $(echo "$geometry" | awk '{print $3, $4, $3, $4}')"
    for _ in $(seq 1 $((WINDOW_WAIT * 10))); do
        got=$("$SCREEN_PROBE" $geometry) || fail "cannot read the window from the screen"
        [ "$got" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the press-key screen did not fill the window: picture at '$got', expected '$want'"
}

# Presses and releases a key in the game's window, held long enough for a
# frame of a slow (sanitizer) build to see it, then lets the game act on it.
tap_key() {
    xdotool windowfocus "$WINDOW" 2>/dev/null
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
    sleep 0.25
}
