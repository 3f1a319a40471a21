#include "platform/audio/Music.h"

#include <array>

namespace qh::synth {

std::vector<std::int16_t> CalmMusic(Rng& rng) {
    constexpr float kBeat = 60.0f / 80.0f;  // 80 beats a minute, four bars of four
    // Am, F, C, G as MIDI notes (root, third, fifth).
    constexpr std::array<std::array<int, 3>, 4> kChords{{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
    Mix mix(16 * kBeat, true);
    for (int bar = 0; bar < 4; ++bar) {
        const float start = bar * 4 * kBeat;
        const auto& chord = kChords[bar];
        for (int note : chord)
            Add(mix, start, Note{NoteHz(note), 4 * kBeat, 0.8f, 1.2f, 0.12f, 0.25f, 0.0f, 4.0f, 0.003f});
        Add(mix, start, Note{NoteHz(chord[0] - 12), 2 * kBeat, 0.05f, 0.8f, 0.22f, 0.15f});
        Add(mix, start + 2 * kBeat, Note{NoteHz(chord[0] - 12), 2 * kBeat, 0.05f, 0.8f, 0.18f, 0.15f});
        // A slow arpeggio on eighths, a note now and then left out.
        for (int step = 0; step < 8; ++step) {
            if (step > 0 && rng.Uniform() < 0.25f) continue;
            const int note = chord[rng.Below(3)] + 12 * (1 + rng.Below(2));
            AddPluck(mix, start + step * kBeat * 0.5f, NoteHz(note), 0.3f, 0.16f);
        }
    }
    return mix.Take(0.5f);
}

std::vector<std::int16_t> ChaseMusic(Rng& rng) {
    constexpr float kBeat = 60.0f / 150.0f;  // 150 beats a minute, five bars of four
    constexpr float kEighth = kBeat / 2;
    Mix mix(20 * kBeat, true);
    // Pulsing bass on every eighth, leaning on the semitone above the root.
    constexpr std::array<int, 8> kBass{40, 40, 41, 40, 40, 43, 41, 40};
    for (int i = 0; i < 40; ++i) {
        const int note = kBass[i % 8] + (i >= 32 ? 1 : 0);
        Add(mix, i * kEighth, Note{NoteHz(note), kEighth * 0.7f, 0.004f, 0.04f, 0.3f, 0.5f, 0.35f});
    }
    for (int beat = 0; beat < 20; ++beat) {
        Add(mix, beat * kBeat, Thump{130.0f, 45.0f, 0.025f, 0.09f, 0.7f});
        Add(mix, rng, beat * kBeat + kEighth, Hiss{0.05f, 12000.0f, 6000.0f, 0.001f, 0.012f, 0.5f});
        if (beat % 4 == 2) Add(mix, rng, beat * kBeat, Hiss{0.15f, 5000.0f, 300.0f, 0.002f, 0.06f, 0.6f});
    }
    // High strings a semitone apart, trembling.
    constexpr std::array<std::array<int, 2>, 5> kStrings{{{71, 72}, {71, 72}, {70, 71}, {72, 73}, {71, 72}}};
    for (int bar = 0; bar < 5; ++bar)
        for (int note : kStrings[bar])
            Add(mix, bar * 4 * kBeat, Note{NoteHz(note), 4 * kBeat, 0.15f, 0.3f, 0.07f, 0.3f, 0.1f, 9.0f, 0.006f});
    return mix.Take(0.6f);
}

}  // namespace qh::synth
