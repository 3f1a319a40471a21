/*
 * Builds each effect by layering thumps, filtered noise, struck partials and notes into a Mix at
 * chosen start times, in seconds. Take then scales the loudest sample to the given peak, so the
 * amplitudes inside a recipe only set the balance between its layers. Noise and random timing draw
 * from the one rng passed in, so adding, resizing or reordering a layer that draws also changes
 * the layers after it.
 */
#include "platform/audio/SoundEffects.h"

#include <cmath>

namespace qh::synth {

std::vector<std::int16_t> Footstep(Rng& rng, int variant) {
    // Heel then toe on a hard floor; each variant a little brighter and higher.
    const float v = static_cast<float>(variant);
    // Higher variants get more room because their toe lands later: variant 3 has 0.205 s, and its
    // toe noise ends by 0.155 s.
    Mix mix(0.16f + 0.015f * v, false);
    Add(mix, 0.0f, Thump{95.0f + 18.0f * v, 55.0f, 0.02f, 0.022f, 0.55f});
    Add(mix, rng, 0.0f, Hiss{0.09f, 900.0f + 260.0f * v, 120.0f, 0.002f, 0.025f, 0.9f});
    const float toe = 0.055f + 0.01f * v + rng.Range(0.0f, 0.01f);
    Add(mix, rng, toe, Hiss{0.06f, 1800.0f + 300.0f * v, 300.0f, 0.002f, 0.015f, 0.45f});
    return mix.Take(0.6f);
}

// Two hits 0.09 s apart, the second at roughly half the strength of the first.
std::vector<std::int16_t> EnemyStep(Rng& rng) {
    Mix mix(0.32f, false);
    Add(mix, 0.0f, Thump{70.0f, 38.0f, 0.03f, 0.05f, 0.9f});
    Add(mix, rng, 0.0f, Hiss{0.14f, 520.0f, 60.0f, 0.003f, 0.04f, 1.1f});
    Add(mix, 0.09f, Thump{60.0f, 35.0f, 0.03f, 0.04f, 0.5f});
    Add(mix, rng, 0.09f, Hiss{0.1f, 700.0f, 80.0f, 0.002f, 0.03f, 0.5f});
    return mix.Take(0.8f);
}

std::vector<std::int16_t> Jump(Rng& rng) {
    // A push off the floor and the swish of clothes.
    Mix mix(0.3f, false);
    Add(mix, 0.0f, Thump{120.0f, 70.0f, 0.015f, 0.02f, 0.35f});
    // The slow 0.09 s rise makes this a swish; the few milliseconds used in the other effects
    // would make it a hit.
    Add(mix, rng, 0.01f, Hiss{0.26f, 2600.0f, 700.0f, 0.09f, 0.06f, 1.2f});
    return mix.Take(0.55f);
}

std::vector<std::int16_t> Land(Rng& rng) {
    Mix mix(0.38f, false);
    Add(mix, 0.0f, Thump{90.0f, 34.0f, 0.04f, 0.07f, 1.0f});
    Add(mix, rng, 0.0f, Hiss{0.2f, 750.0f, 60.0f, 0.002f, 0.045f, 1.0f});
    Add(mix, rng, 0.03f, Hiss{0.08f, 3000.0f, 900.0f, 0.004f, 0.02f, 0.3f});
    return mix.Take(0.8f);
}

std::vector<std::int16_t> Drop(Rng& rng) {
    // A wooden thing that hits the floor and bounces twice.
    Mix mix(0.55f, false);
    // Start time and strength of each hit. The gaps shrink from 0.17 to 0.11 s as the strength
    // falls.
    const float bounces[][2] = {{0.0f, 1.0f}, {0.17f, 0.45f}, {0.28f, 0.2f}};
    for (const auto& b : bounces) {
        AddStrike(mix, b[0], {185.0f, 430.0f, 745.0f, 1210.0f}, 0.035f, b[1]);
        Add(mix, rng, b[0], Hiss{0.03f, 2500.0f, 200.0f, 0.001f, 0.008f, 0.6f * b[1]});
    }
    return mix.Take(0.75f);
}

std::vector<std::int16_t> Eat(Rng& rng) {
    // Three bites, each a burst of crackles.
    Mix mix(0.62f, false);
    for (int bite = 0; bite < 3; ++bite) {
        const float start = 0.2f * bite + rng.Range(0.0f, 0.03f);
        // Gives 28 to 39 grains. The last one can start at 0.4 + 0.03 + 0.11 = 0.54 s, which still
        // fits in the mix.
        const int grains = 28 + rng.Below(12);
        for (int g = 0; g < grains; ++g) {
            const float at = start + rng.Range(0.0f, 0.11f);
            // Braced initializers are evaluated left to right, so these two draws keep a fixed
            // order.
            Add(mix, rng, at,
                Hiss{0.012f, rng.Range(3000.0f, 7000.0f), 1500.0f, 0.0005f, 0.004f, rng.Range(0.2f, 0.8f)});
        }
        Add(mix, start, Thump{150.0f, 90.0f, 0.02f, 0.03f, 0.25f});
    }
    return mix.Take(0.6f);
}

std::vector<std::int16_t> Unlock(Rng& rng) {
    // The key's click, then the shackle springing open.
    Mix mix(0.5f, false);
    AddStrike(mix, 0.0f, {2400.0f, 3710.0f, 5130.0f}, 0.025f, 0.5f);
    Add(mix, rng, 0.0f, Hiss{0.01f, 8000.0f, 2000.0f, 0.0005f, 0.003f, 0.8f});
    // The second strike has more partials and a longer decay than the click, so it rings on.
    AddStrike(mix, 0.18f, {1760.0f, 2890.0f, 4350.0f, 6020.0f}, 0.06f, 0.9f);
    Add(mix, rng, 0.18f, Hiss{0.015f, 9000.0f, 1500.0f, 0.0005f, 0.004f, 1.0f});
    return mix.Take(0.7f);
}

std::vector<std::int16_t> Door(Rng& rng) {
    // A hinge creak (stick-slip ticks whose rate wanders), then the door settling.
    Mix mix(1.15f, false);
    const float creakEnd = 0.85f;
    float t = 0.02f;
    while (t < creakEnd) {
        const float progress = t / creakEnd;
        // The rate cannot fall below 55 - 45 - 4 = 6 ticks per second, so t keeps growing and the
        // loop ends.
        const float rate = 55.0f + 45.0f * std::sin(progress * 7.0f) + 25.0f * progress + rng.Range(-4.0f, 4.0f);
        // Half a sine wave: the creak swells to 0.35 midway and fades out by creakEnd, ahead of
        // the thump at 0.9 s.
        const float level = std::sin(progress * 3.14159f) * 0.35f;
        AddStrike(mix, t, {640.0f, 1330.0f, 2150.0f}, 0.004f, level);
        t += 1.0f / rate;
    }
    Add(mix, 0.9f, Thump{80.0f, 45.0f, 0.03f, 0.05f, 0.8f});
    Add(mix, rng, 0.9f, Hiss{0.1f, 900.0f, 80.0f, 0.002f, 0.03f, 0.6f});
    return mix.Take(0.7f);
}

std::vector<std::int16_t> Caught(Rng& rng) {
    // A harsh, dissonant stinger over a low boom.
    Mix mix(1.7f, false);
    // 220 and 233.1 Hz are a semitone apart, 311.1 is a tritone above 220, and 466.2 doubles
    // 233.1: the clash is in these ratios.
    for (float hz : {220.0f, 233.1f, 311.1f, 466.2f})
        Add(mix, 0.0f, Note{hz, 0.9f, 0.008f, 0.7f, 0.22f, 0.6f, 0.45f, 5.5f, 0.012f});
    Add(mix, 0.0f, Thump{58.0f, 38.0f, 0.3f, 0.55f, 0.9f});
    Add(mix, rng, 0.0f, Hiss{0.3f, 5000.0f, 200.0f, 0.002f, 0.08f, 0.7f});
    return mix.Take(0.85f);
}

std::vector<std::int16_t> GlassBreak(Rng& rng) {
    // The crash, then shards tinkling down, most of them early.
    Mix mix(1.25f, false);
    Add(mix, rng, 0.0f, Hiss{0.35f, 11000.0f, 1800.0f, 0.001f, 0.07f, 1.0f});
    Add(mix, 0.0f, Thump{140.0f, 80.0f, 0.02f, 0.03f, 0.3f});
    for (int i = 0; i < 45; ++i) {
        const float u = rng.Uniform();
        // Squaring u crowds the shards toward the start: u = 0.5 lands at 0.225 s, so about half
        // of them fall before that.
        const float at = 0.9f * u * u;
        const float f = rng.Range(2300.0f, 7200.0f);
        // The partials are not whole multiples of f, which gives a glassy ring instead of a
        // pitched note. Later shards are fainter: u = 0.5 scales the level by 0.7.
        AddStrike(mix, at, {f, f * 1.47f, f * 2.09f}, rng.Range(0.02f, 0.07f),
                  rng.Range(0.08f, 0.3f) * (1.0f - 0.6f * u));
    }
    return mix.Take(0.8f);
}

}  // namespace qh::synth
