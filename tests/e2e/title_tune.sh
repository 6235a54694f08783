#!/usr/bin/env bash
# End-to-end check of the audio path of the real program under a virtual X
# server, with SDL's file-writing audio driver in place of a sound card:
#   bash title_tune.sh <path-to-vellmarch> <data-dir> <audio_check> <screen_probe>
# The device's output must stay silent on the press-key screen and, once Z
# confirms it, hold the title tune (sound/BGM01.wav) sample for sample: at
# the mixer's 44100 Hz, in stereo, at the volume (150) and centre pan (0) the
# game starts it with.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.bash"

PROGRAM=${1:?usage: title_tune.sh <vellmarch> <data-dir> <audio_check> <screen_probe>}
DATA_DIR=${2:-}
AUDIO_CHECK=${3:?no audio_check given}
SCREEN_PROBE=${4:?no screen_probe given}
TUNE_VOLUME=150
TUNE_PAN=0
FRAME_BYTES=4          # 16-bit stereo
HEARD_SECONDS=1        # how much of the tune to record
MIN_FRAMES=22050       # at least half a second of it must match

export SDL_AUDIODRIVER=disk
e2e_begin
[ -x "$AUDIO_CHECK" ] || fail "no audio check at $AUDIO_CHECK"
[ -x "$SCREEN_PROBE" ] || fail "no screen probe at $SCREEN_PROBE"
export SDL_DISKAUDIOFILE="$WORK/device.raw"

PLAY="$WORK/play"
mkdir -p "$PLAY"
link_data "$PLAY"
start_game "$PLAY" tune
wait_for_first_picture
[ -s "$SDL_DISKAUDIOFILE" ] || { sleep 0.5; [ -s "$SDL_DISKAUDIOFILE" ] || fail "the audio device wrote nothing"; }

# Everything written up to now comes before the key.
sleep 0.3
PRESS_FRAME=$(( $(stat -c %s "$SDL_DISKAUDIOFILE") / FRAME_BYTES ))
tap_key z
sleep "$HEARD_SECONDS"
LATEST_FRAME=$(( $(stat -c %s "$SDL_DISKAUDIOFILE") / FRAME_BYTES ))
close_game tune

"$AUDIO_CHECK" "$SDL_DISKAUDIOFILE" "$DATA_DIR/sound/BGM01.wav" "$TUNE_VOLUME" "$TUNE_PAN" \
    "$PRESS_FRAME" "$LATEST_FRAME" "$MIN_FRAMES" >"$WORK/check.log" 2>&1
STATUS=$?
cat "$WORK/check.log"
[ "$STATUS" = "0" ] || fail "the device's output does not hold the title tune after the key (key at frame $PRESS_FRAME)"
echo "PASS: silent until the key at frame $PRESS_FRAME, then the title tune at 44100 Hz stereo, volume $TUNE_VOLUME, pan $TUNE_PAN"
exit 0
