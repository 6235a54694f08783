// Tunes: every tune is rendered from a chord progression, a bass and drum
// style and a melody grown from a fixed seed. Looping tunes put their loop
// point exactly at the end of a whole-bar intro and fold the tails of the
// last notes back onto the loop start, so the loop is seamless.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio.h"
#include "datagen.h"
#include "game/frame/music_tracks.h"

namespace {
const int MINOR[7] = {0, 2, 3, 5, 7, 8, 10};
const int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
const int DORIAN[7] = {0, 2, 3, 5, 7, 9, 10};

struct Song {
    int root;  // midi note of the key
    const int* scale;
    int introBars, bodyBars;  // bars of 16 steps
    double stepSec;           // used by one-shot tunes; a looping tune's intro fills its loop point
    std::string chords;       // one scale degree digit (1..7) per bar, intro then body; repeats
    int drums;                // 0 none, 1 light, 2 driving, 3 march
    Wave lead;
    int arp;  // 0 none, 1 sixteenth arpeggio, 2 sustained pad
    uint32_t seed;
    double tailSec = 1.5;  // one-shot ring-out
    bool leadInIntro = false;
};

int Degree(const Song& s, int degree, int octave) {
    int o = degree / 7, d = degree % 7;
    if (d < 0) d += 7, o -= 1;
    return s.root + 12 * (octave + o) + s.scale[d];
}

int ChordOfBar(const Song& s, int bar) {
    char c = s.chords[(size_t)bar % s.chords.size()];
    return c - '1';
}

// Rhythms of a two-bar phrase: x starts a note, - holds it, . rests.
const char* RHYTHMS[] = {
    "x.x.x-x.x---x.x.x.x.x-x.x-------", "x--.x-x-x--.x-x-x-x-x-x-x-------", "x-x-x---x-x-x---x.x.x.x.x---x---",
    "x---x.x.x---x-x-x---x.x.x-x-x---", "x.xx-.x.x-x-x---x.xx-.x.x---x---",
};

struct Voice {
    Wave wave;
    double vol, release;
};

void Note(Buffer& b, const Voice& v, int midi, double start, double len, double lowpass = 0) {
    Tone t;
    t.wave = v.wave, t.freq = NoteFreq(midi), t.start = start, t.length = len, t.volume = v.vol;
    t.release = std::min(v.release, len * 0.6), t.attack = 0.006, t.lowpass = lowpass;
    Play(b, t);
}

void Drum(Buffer& b, int kind, double start, uint32_t seed) {
    Tone t;
    if (kind == 0) {  // kick
        t.wave = WAVE_SINE, t.freq = 140, t.freqEnd = 40, t.length = 0.14, t.volume = 0.55, t.release = 0.08;
    } else if (kind == 1) {  // snare
        t.wave = WAVE_NOISE, t.freq = 9000, t.freqEnd = 3000, t.length = 0.12, t.volume = 0.28, t.release = 0.1;
        t.lowpass = 5000;
    } else {  // hat
        t.wave = WAVE_NOISE, t.freq = 14000, t.length = 0.03, t.volume = 0.08, t.release = 0.025;
    }
    t.start = start;
    Play(b, t, seed);
}

// loopMs is the tune's loop point, 0 for a one-shot tune.
Buffer Render(const Song& s, double loopMs) {
    int introSteps = s.introBars * 16, totalBars = s.introBars + s.bodyBars;
    double step = loopMs > 0 ? loopMs / 1000.0 / introSteps : s.stepSec;
    double songSec = totalBars * 16 * step;
    Buffer b(loopMs > 0 ? songSec : songSec + s.tailSec);
    if (loopMs > 0) {
        b.wrapFrom = (long)b.s.size();
        b.wrapTo = (long)std::lround(loopMs / 1000.0 * RATE);
    }
    Rng rng(s.seed);
    Voice bass{WAVE_TRIANGLE, 0.42, 0.04}, arp{WAVE_PULSE, 0.06, 0.03}, lead{s.lead, 0.16, 0.06},
        pad{WAVE_SAW, 0.05, 0.3};
    // Melody: one two-bar phrase per pair of bars; every second phrase answers
    // the first with the same rhythm and a new ending.
    int last = 7 + 4;  // previous melody degree (around the 5th above the root)
    std::string rhythm;
    std::vector<int> phrase;
    for (int bar = 0; bar < totalBars; ++bar) {
        double barStart = bar * 16 * step;
        int chord = ChordOfBar(s, bar);
        bool lastBar = loopMs <= 0 && bar == totalBars - 1;
        // bass
        for (int k = 0; k < 16; ++k) {
            double t = barStart + k * step;
            int style = s.drums == 0 ? 0 : s.drums;
            bool on = style == 2 ? (k % 2 == 0) : style == 3 ? (k % 4 == 0 || k == 14) : (k % 8 == 0 || k == 6);
            if (lastBar) on = k == 0;
            if (!on) continue;
            int deg = (style == 2 && (k % 4 == 2)) ? chord + 7 : chord;
            if (style == 1 && k == 6) deg = chord + 4;
            Note(b, bass, Degree(s, deg, -2), t, lastBar ? 16 * step : (style == 2 ? 1.8 : 3.6) * step);
        }
        // harmony
        if (s.arp == 1 && !lastBar) {
            for (int k = 0; k < 16; ++k) {
                static const int pat[4] = {0, 2, 4, 2};
                Note(b, arp, Degree(s, chord + pat[k % 4] + (k % 8 >= 4 ? 7 : 0), 0), barStart + k * step, step * 0.9);
            }
        } else if (s.arp == 2 || lastBar) {
            for (int c : {0, 2, 4}) Note(b, pad, Degree(s, chord + c, 0), barStart, 16 * step, 1800);
        }
        // drums
        if (s.drums && !lastBar) {
            for (int k = 0; k < 16; ++k) {
                double t = barStart + k * step;
                uint32_t sd = s.seed * 131 + (uint32_t)(bar * 16 + k);
                if (s.drums == 3) {
                    if (k % 4 == 0) Drum(b, 0, t, sd);
                    if (k == 12 || k == 14 || k == 15) Drum(b, 1, t, sd);
                } else {
                    if (k == 0 || k == 8 || (s.drums == 2 && (k == 10 || k == 6))) Drum(b, 0, t, sd);
                    if (k == 4 || k == 12) Drum(b, 1, t, sd);
                }
                if (k % 2 == 0) Drum(b, 2, t, sd + 7);
            }
        }
        // lead
        bool leadOn = bar >= s.introBars || s.leadInIntro;
        if (!leadOn) continue;
        int inPhrase = (bar - (s.leadInIntro ? 0 : s.introBars)) % 4;
        if (inPhrase == 0) rhythm = RHYTHMS[rng.Range(5)], phrase.clear();
        int half = (inPhrase % 2) * 16;
        bool answer = inPhrase >= 2;
        for (int k = 0; k < 16; ++k) {
            int idx = half + k;
            if (rhythm[(size_t)idx] != 'x') continue;
            int len = 1;
            while (idx + len < 32 && rhythm[(size_t)(idx + len)] == '-') ++len;
            int deg;
            size_t note = (size_t)std::count(rhythm.begin(), rhythm.begin() + idx, 'x');
            if (answer && note < phrase.size() && idx < 24) {
                deg = phrase[note];
            } else if (k % 4 == 0) {  // strong step: nearest chord tone
                int best = last, bestD = 99;
                for (int o = -1; o <= 1; ++o)
                    for (int c : {0, 2, 4}) {
                        int cand = chord + c + 7 * (o + 1);
                        if (std::abs(cand - last) < bestD) bestD = std::abs(cand - last), best = cand;
                    }
                deg = best;
            } else {
                deg = last + (rng.Range(2) ? 1 : -1) * (1 + rng.Range(2) / 2);
            }
            if (deg < 4) deg += 2;
            if (deg > 16) deg -= 3;
            if (lastBar) deg = chord + 7;
            if (!answer) phrase.push_back(deg);
            last = deg;
            Note(b, lead, Degree(s, deg, 0), barStart + k * step, std::max(1, lastBar ? 16 : len) * step * 0.95);
        }
    }
    return b;
}

void Save(Output& out, const char* name, const Song& s, double loopMs) {
    SaveBytes(out, name, EncodeWav(Render(s, loopMs), 1.2));
}

void SaveClip(Output& out, BgmClip clip, const Song& s) { Save(out, BGM_CLIP_FILES[clip].path, s, 0); }

// The file and loop point come from the game's own list, so the loop lands
// where the game loops back to.
void SaveTune(Output& out, MusicCode code, const Song& s) {
    const TuneFile* tune = FindTuneFile(code);
    Save(out, tune->path, s, tune->loopMs);
}
}  // namespace

void WriteMusic(Output& out) {
    // One-shot clips.
    SaveClip(out, BGM_TITLE, {57, DORIAN, 1, 5, 0.13, "145645", 1, WAVE_PULSE, 2, 11, 2.0});
    SaveClip(out, BGM_AREA_JINGLE, {60, MAJOR, 0, 2, 0.07, "45", 0, WAVE_SQUARE, 1, 12, 1.0, true});
    SaveClip(out, BGM_AREA_CLEARED, {62, MAJOR, 0, 2, 0.08, "51", 0, WAVE_SQUARE, 1, 13, 0.9, true});
    SaveClip(out, BGM_ENDING_FANFARE, {60, MAJOR, 0, 4, 0.12, "1451", 3, WAVE_SQUARE, 2, 14, 2.0, true});
    SaveClip(out, BGM_GAME_OVER, {57, MINOR, 0, 2, 0.11, "46", 0, WAVE_TRIANGLE, 2, 15, 1.0, true});
    SaveClip(out, BGM_STAGE_MAP, {55, MAJOR, 0, 4, 0.12, "1645", 1, WAVE_PULSE, 1, 16, 1.5, true});
    // Looping tunes: the loop point ends the intro.
    SaveTune(out, MUSIC_MAIN05, {57, MINOR, 2, 4, 0, "116474", 2, WAVE_PULSE, 1, 21});
    SaveTune(out, MUSIC_MAIN06, {52, MINOR, 1, 4, 0, "16574", 2, WAVE_SAW, 1, 22});
    SaveTune(out, MUSIC_MAIN07, {62, DORIAN, 1, 4, 0, "14745", 1, WAVE_TRIANGLE, 2, 23});
    SaveTune(out, MUSIC_MAIN08, {55, MINOR, 2, 4, 0, "113647", 3, WAVE_SQUARE, 1, 24});
    SaveTune(out, MUSIC_MAIN09, {59, DORIAN, 2, 4, 0, "114715", 1, WAVE_PULSE, 2, 25});
    SaveTune(out, MUSIC_BOSS01, {52, MINOR, 4, 4, 0, "1111", 2, WAVE_SAW, 1, 26});
    SaveTune(out, MUSIC_BOSS02, {50, MINOR, 3, 4, 0, "111", 2, WAVE_SQUARE, 1, 27});
    // Ending tunes, played once: the end roll needs at least 54 seconds.
    SaveTune(out, MUSIC_END01, {60, MAJOR, 2, 16, 0.195, "16451645", 1, WAVE_TRIANGLE, 2, 31, 2.5});
    SaveTune(out, MUSIC_END02, {57, DORIAN, 1, 7, 0.19, "1474", 1, WAVE_PULSE, 1, 32, 3.0});
}
