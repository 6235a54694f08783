// Command-line front of the title-tune check, used by title_tune.sh:
//   audio_check <stream.raw> <clip.wav> <volume> <pan> <press-frame> <latest-frame> <minimum-frames>
// Prints what it found; exits 0 when the stream holds the clip as expected,
// 1 when it does not, 2 for bad arguments or unreadable files.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio_stream_check.h"
#include "mixer.h"

namespace {

bool ReadFile(const char* path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr,
                     "usage: audio_check <stream.raw> <clip.wav> <volume> <pan> <press-frame> "
                     "<latest-frame> <minimum-frames>\n");
        return 2;
    }
    std::vector<uint8_t> stream, wav;
    if (!ReadFile(argv[1], &stream)) {
        std::fprintf(stderr, "audio_check: cannot read %s\n", argv[1]);
        return 2;
    }
    if (!ReadFile(argv[2], &wav)) {
        std::fprintf(stderr, "audio_check: cannot read %s\n", argv[2]);
        return 2;
    }
    int16_t* clip = nullptr;
    int clipFrames = 0;
    if (!DecodeWav(wav.data(), wav.size(), &clip, &clipFrames)) {
        std::fprintf(stderr, "audio_check: %s is not a clip the game can play\n", argv[2]);
        return 2;
    }
    TuneExpectation expected{clip,
                             clipFrames,
                             std::atoi(argv[3]),
                             std::atoi(argv[4]),
                             std::atoll(argv[5]),
                             std::atoll(argv[6]),
                             std::atoi(argv[7])};
    const TuneVerdict verdict = CheckTuneStream(stream.data(), stream.size(), expected);
    std::free(clip);
    std::printf("%s: %s\n", verdict.ok ? "ok" : "FAIL", verdict.message.c_str());
    return verdict.ok ? 0 : 1;
}
