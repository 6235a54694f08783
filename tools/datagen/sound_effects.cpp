// The 29 sound effects, each a few synthesised tones.
#include "game/frame/sound_effects.h"

#include <cstdio>

#include "audio.h"
#include "datagen.h"

namespace {
// Sets only wave, start and end frequency, start time, length, volume and release on a fresh Tone;
// fields such as attack, vibrato and lowpass are set by the callers that need them.
Tone T(Wave w, double f, double fEnd, double start, double len, double vol, double rel = 0.05) {
    Tone t;
    t.wave = w, t.freq = f, t.freqEnd = fEnd, t.start = start, t.length = len, t.volume = vol, t.release = rel;
    return t;
}
// A noise tone: pitch and pitchEnd go into the same frequency fields as in T, plus a lowpass
// cutoff, with a longer default release of 0.1 s.
Tone Noise(double pitch, double pitchEnd, double start, double len, double vol, double lowpass, double rel = 0.1) {
    Tone t = T(WAVE_NOISE, pitch, pitchEnd, start, len, vol, rel);
    t.lowpass = lowpass;
    return t;
}

// Each buffer's length in seconds covers its latest-ending tone, e.g. the confirm chirp's second
// note starts at 0.06 and lasts 0.09, ending at 0.15 inside 0.16. Codes without their own case,
// SE_LIGHTNING among them, take the default.
Buffer Effect(int n) {
    switch (n) {
        case SE_COMPASS_BEEP: {  // compass beep
            Buffer b(0.14);
            Play(b, T(WAVE_SINE, 1760, 0, 0, 0.12, 0.5, 0.08));
            return b;
        }
        case SE_HOP: {  // hop: a springy rise
            Buffer b(0.2);
            Play(b, T(WAVE_SQUARE, 180, 520, 0, 0.16, 0.25, 0.06));
            return b;
        }
        case SE_CAST: {  // cast: a shimmering rising arpeggio
            Buffer b(0.4);
            // Five notes four semitones apart, 76 to 92, each 0.05 s after the last; the fifth
            // ends at 0.2 + 0.15 = 0.35 s, inside the 0.4 s buffer.
            for (int k = 0; k < 5; ++k) Play(b, T(WAVE_TRIANGLE, NoteFreq(76 + k * 4), 0, k * 0.05, 0.15, 0.3, 0.1));
            return b;
        }
        case SE_FLAME_PILLAR: {  // flame pillar lands
            Buffer b(0.45);
            Play(b, Noise(3000, 400, 0, 0.4, 0.6, 1800, 0.3));
            Play(b, T(WAVE_SINE, 120, 50, 0, 0.25, 0.5, 0.2));
            return b;
        }
        case SE_THROWN_FORCE: {  // thrown force: a falling saw sweep
            Buffer b(0.35);
            Play(b, T(WAVE_SAW, 900, 120, 0, 0.3, 0.25, 0.1));
            Play(b, Noise(5000, 1000, 0, 0.2, 0.2, 3000));
            return b;
        }
        case SE_BREATH: {  // breath, chain, blast
            Buffer b(0.6);
            Tone t = Noise(2000, 6000, 0, 0.55, 0.5, 2500, 0.3);
            // A 0.1 s attack makes the noise swell in rather than start sharply.
            t.attack = 0.1;
            Play(b, t);
            return b;
        }
        case SE_HERO_SWING: {  // hero's swing: a quick whoosh
            Buffer b(0.16);
            Tone t = Noise(8000, 2000, 0, 0.14, 0.45, 3500, 0.08);
            t.attack = 0.03;
            Play(b, t);
            return b;
        }
        case SE_SHING: {  // end of the arc, down stab, spell: a short shing
            Buffer b(0.18);
            Play(b, T(WAVE_SINE, 2600, 2200, 0, 0.15, 0.25, 0.12));
            Play(b, Noise(10000, 0, 0, 0.05, 0.2, 6000, 0.04));
            return b;
        }
        case SE_CURSOR: {  // menu cursor
            Buffer b(0.06);
            Play(b, T(WAVE_PULSE, 1320, 0, 0, 0.05, 0.25, 0.02));
            return b;
        }
        case SE_CONFIRM: {  // confirm
            Buffer b(0.16);
            Play(b, T(WAVE_SQUARE, 988, 0, 0, 0.06, 0.22, 0.02));
            Play(b, T(WAVE_SQUARE, 1319, 0, 0.06, 0.09, 0.22, 0.05));
            return b;
        }
        case SE_SWORD_HIT: {  // sword hits a monster
            Buffer b(0.16);
            Play(b, Noise(6000, 800, 0, 0.12, 0.7, 4000, 0.08));
            Play(b, T(WAVE_SQUARE, 200, 80, 0, 0.1, 0.3, 0.05));
            return b;
        }
        case SE_MONSTER_SWING: {  // a monster's sword swing
            Buffer b(0.2);
            Tone t = Noise(5000, 1200, 0, 0.18, 0.45, 2500, 0.1);
            t.attack = 0.04;
            Play(b, t);
            return b;
        }
        case SE_GUARD_CLANG: {  // clang of a guarded blow
            Buffer b(0.35);
            // Three partials whose ratios, about 1 : 1.44 : 2.34, are not whole numbers, so they
            // do not merge into one pitch; the short noise burst adds the strike.
            for (double f : {1200.0, 1730.0, 2810.0}) Play(b, T(WAVE_SINE, f, 0, 0, 0.3, 0.18, 0.28));
            Play(b, Noise(9000, 0, 0, 0.03, 0.4, 7000, 0.02));
            return b;
        }
        case SE_EXIT_DOOR: {  // the exit door opens
            Buffer b(0.7);
            Play(b, T(WAVE_SAW, 90, 140, 0, 0.3, 0.15, 0.1));
            for (int k = 0; k < 3; ++k)
                Play(b, T(WAVE_TRIANGLE, NoteFreq(72 + k * 5), 0, 0.25 + k * 0.1, 0.3, 0.3, 0.2));
            return b;
        }
        case SE_KEY_PICKUP: {  // the key: a bright arpeggio
            Buffer b(0.5);
            // Notes 79, 83, 86 and 91 every 0.07 s; the last ends at 0.21 + 0.18 = 0.39 s.
            const int notes[4] = {79, 83, 86, 91};
            for (int k = 0; k < 4; ++k) Play(b, T(WAVE_PULSE, NoteFreq(notes[k]), 0, k * 0.07, 0.18, 0.22, 0.12));
            return b;
        }
        case SE_ITEM_PICKUP: {  // any other item
            Buffer b(0.25);
            Play(b, T(WAVE_SQUARE, NoteFreq(81), 0, 0, 0.08, 0.2, 0.03));
            Play(b, T(WAVE_SQUARE, NoteFreq(88), 0, 0.08, 0.14, 0.2, 0.1));
            return b;
        }
        case SE_CHEST_OPEN: {  // a chest opens
            Buffer b(0.45);
            Play(b, T(WAVE_TRIANGLE, 200, 600, 0, 0.15, 0.3, 0.05));
            Play(b, T(WAVE_SINE, NoteFreq(84), 0, 0.15, 0.25, 0.3, 0.2));
            Play(b, T(WAVE_SINE, NoteFreq(91), 0, 0.2, 0.22, 0.2, 0.2));
            return b;
        }
        case SE_FOOTSTEP: {  // footstep on the overview
            Buffer b(0.07);
            Play(b, Noise(2500, 800, 0, 0.05, 0.35, 1500, 0.04));
            return b;
        }
        case SE_HEAVY_SWING: {  // heavy swing
            Buffer b(0.25);
            Tone t = Noise(3500, 700, 0, 0.22, 0.5, 2000, 0.1);
            t.attack = 0.05;
            Play(b, t);
            return b;
        }
        case SE_HERO_DIES: {  // the hero falls
            Buffer b(1.1);
            Tone t = T(WAVE_SQUARE, 660, 80, 0, 1.0, 0.25, 0.3);
            t.vibrato = 0.6;
            Play(b, t);
            return b;
        }
        case SE_LASER_HUM: {  // laser hum
            Buffer b(0.3);
            Tone t = T(WAVE_SAW, 110, 0, 0, 0.3, 0.22, 0.02);
            t.attack = 0.02;
            t.vibrato = 0.3;
            Play(b, t);
            // 221 Hz sits 1 Hz above the saw's second harmonic at 220 Hz, so the two beat about
            // once a second.
            Play(b, T(WAVE_SQUARE, 221, 0, 0, 0.3, 0.08, 0.02));
            return b;
        }
        case SE_LUNGE: {  // lunge
            Buffer b(0.25);
            Play(b, Noise(6000, 1500, 0, 0.12, 0.45, 3000, 0.06));
            Play(b, T(WAVE_SINE, 160, 60, 0.1, 0.12, 0.4, 0.08));
            return b;
        }
        case SE_HERO_HURT: {  // hero hurt
            Buffer b(0.22);
            Play(b, T(WAVE_SQUARE, 440, 150, 0, 0.2, 0.3, 0.08));
            Play(b, Noise(4000, 0, 0, 0.08, 0.3, 3000, 0.05));
            return b;
        }
        case SE_BOSS_FOOTFALL: {  // boss foot-fall
            Buffer b(0.35);
            Play(b, T(WAVE_SINE, 70, 40, 0, 0.32, 0.7, 0.2));
            Play(b, Noise(800, 200, 0, 0.15, 0.3, 500, 0.1));
            return b;
        }
        case SE_BOSS_SLAM:
        case SE_GIANT_SLAM: {  // slams: a deep boom, the boss's longer
            // The boss slam lasts 0.7 s against 0.55 s; release and noise length scale with it, so
            // the boss version gets a 0.72 s buffer, 0.49 s of noise and a 0.42 s release on the
            // boom.
            double len = n == SE_BOSS_SLAM ? 0.7 : 0.55;
            Buffer b(len + 0.02);
            Play(b, T(WAVE_SINE, 90, 30, 0, len, 0.8, len * 0.6));
            Play(b, Noise(1500, 200, 0, len * 0.7, 0.5, 900, len * 0.5));
            return b;
        }
        case SE_FLARE: {  // flare: a bright shimmer
            Buffer b(0.7);
            for (int k = 0; k < 4; ++k) {
                // Four notes a fifth apart, 84 to 105, staggered 0.03 s; the last ends at 0.09 +
                // 0.6 = 0.69 s.
                Tone t = T(WAVE_SINE, NoteFreq(84 + k * 7), 0, k * 0.03, 0.6, 0.15, 0.5);
                t.vibrato = 0.4;
                Play(b, t);
            }
            Play(b, Noise(10000, 4000, 0, 0.4, 0.15, 8000, 0.3));
            return b;
        }
        case SE_APPEARANCE: {  // appearance: a rising magical sweep
            Buffer b(0.9);
            // The sweep rises three octaves, 220 to 1760 Hz, while the sine above it also rises
            // three octaves, 440 to 3520 Hz.
            Tone t = T(WAVE_TRIANGLE, 220, 1760, 0, 0.85, 0.3, 0.3);
            t.vibrato = 0.5;
            t.attack = 0.2;
            Play(b, t);
            Play(b, T(WAVE_SINE, 440, 3520, 0.1, 0.75, 0.12, 0.3));
            return b;
        }
        default: {  // SE_LIGHTNING: a crackle
            Buffer b(0.55);
            // Six bursts 0.06 s apart whose start pitch falls from 9000 to 4000 Hz, each played
            // with its own seed, 29 to 34.
            for (int k = 0; k < 6; ++k) Play(b, Noise(9000 - k * 1000, 2000, k * 0.06, 0.12, 0.45, 6000, 0.08), 29 + k);
            Play(b, T(WAVE_SINE, 60, 35, 0.05, 0.45, 0.5, 0.3));
            return b;
        }
    }
}
}  // namespace

void WriteSoundEffects(Output& out) {
    // Codes run from SE_COMPASS_BEEP up to SOUND_EFFECT_COUNT inclusive, each saved as sound/SE
    // plus two digits, e.g. code 7 as sound/SE07.wav.
    for (int n = SE_COMPASS_BEEP; n <= SOUND_EFFECT_COUNT; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "sound/SE%02d.wav", n);
        SaveBytes(out, name, EncodeWav(Effect(n), 1.4));
    }
}
