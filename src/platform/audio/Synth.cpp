/*
 * Generates the building blocks of the sounds sample by sample and turns the finished mix into
 * 16-bit samples. Each Add function sets up an oscillator or noise filter with an envelope, then
 * passes Mix::Write a start, a count and a function that yields the next sample. Decays multiply
 * by a constant factor per sample, which avoids an exp call for each one. All layers must be added
 * before Take, which empties the mix.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace qh::synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
// A phase uses all 32 bits for one turn, so it wraps by plain overflow. The top 12 bits pick a
// table entry and the other 20 place the sample between two entries.
constexpr int kFracBits = 32 - kTableBits;

// The extra entry at the end closes the turn, so interpolating from entry 4095 can read i + 1.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table;
}
// A plain pointer spares At the function static's initialization check on each sample.
const float* const g_table = SineTable().data();

// Per-sample factor of an exponential decay with time constant tau seconds.
float DecayFactor(float tau) { return tau > 0.0f ? std::exp(-1.0f / (tau * kRate)) : 0.0f; }
// The share of the remaining gap that a one-pole low-pass closes per sample: 0 at 0 Hz, nearing 1
// as hz grows.
float LowPassCoefficient(float hz) { return 1.0f - std::exp(-static_cast<float>(kTwoPi) * hz / kRate); }
// Samples until a decay from `amplitude` falls below hearing (-60 dB of full scale).
int AudibleSamples(float amplitude, float tau) {
    // Already inaudible, or no decay at all; this also keeps the logarithm below positive.
    if (amplitude <= 1e-3f || tau <= 0.0f) return 0;
    // For amplitude 1 and tau 0.05 s this is 0.05 * ln(1000), about 0.345 s of samples.
    return static_cast<int>(std::ceil(tau * kRate * std::log(amplitude / 1e-3f)));
}
}  // namespace

int Samples(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRate))); }
// Note 69 is 440 Hz and 12 notes make an octave, so note 81 gives 880.
float NoteHz(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

// The step is the fraction of a turn per sample times 2^32. The phase is left alone, so retuning
// in mid-sound makes no jump. Going through int64 lets a negative frequency wrap into a backward
// step.
void Osc::SetHz(float hz) {
    step_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::llround(hz / kRate * 4294967296.0)));
}

// Linear interpolation: phase 2^30, a quarter turn, gives i = 1024 and t = 0, so the result is 1.
float Osc::At(std::uint32_t phase) {
    const std::uint32_t i = phase >> kFracBits;
    const float t = static_cast<float>(phase & ((1u << kFracBits) - 1)) * (1.0f / (1u << kFracBits));
    return g_table[i] + (g_table[i + 1] - g_table[i]) * t;
}

Rng::Rng(std::uint32_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

std::uint32_t Rng::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}
// Keeps 24 bits, which a float holds exactly, so the result stays below 1.
float Rng::Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
float Rng::Signed() { return Uniform() * 2.0f - 1.0f; }
float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
// For n of 0 or less it returns 0 without advancing the stream.
int Rng::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

// Even a zero length gives one sample. make_unique zeroes the blocks, so stretches that no layer
// touches are silent.
Mix::Mix(float seconds, bool loop) : size_(std::max(1, Samples(seconds))), loop_(loop) {
    pcm_.resize(static_cast<size_t>(size_));
    blocks_.reserve(static_cast<size_t>((size_ + kBlock - 1) / kBlock));
    for (int b = 0; b * kBlock < size_; ++b) blocks_.push_back(std::make_unique<float[]>(BlockLength(b)));
}

// Works once per mix: the blocks are freed as they are converted and the samples are moved out.
std::vector<std::int16_t> Mix::Take(float peak) {
    float loudest = 0.0f;
    for (int b = 0; b < static_cast<int>(blocks_.size()); ++b)
        for (int k = 0; k < BlockLength(b); ++k) loudest = std::max(loudest, std::fabs(blocks_[b][k]));
    // A loudest sample of 1.5 with peak 0.6 gives 0.4. A silent mix keeps 1, avoiding a division
    // by zero.
    const float scale = loudest > 0.0f ? peak / loudest : 1.0f;
    for (int b = 0; b < static_cast<int>(blocks_.size()); ++b) {
        const float* in = blocks_[b].get();
        std::transform(in, in + BlockLength(b), pcm_.begin() + b * kBlock,
                       [scale](float s) { return AudioClip::ToPcm(s * scale); });
        blocks_[b].reset();
    }
    blocks_.clear();
    return std::move(pcm_);
}

void Add(Mix& mix, float start, const Thump& t) {
    // The per-sample glide factor to the 32nd power, matching the retune every 32 samples below.
    const float glide32 = std::pow(DecayFactor(t.glide), 32.0f), decay = DecayFactor(t.decay);
    float hz = t.f0, env = t.amplitude;
    Osc osc(hz);
    int i = 0;
    // The count is capped at the mix's own size, however long the decay.
    mix.Write(Samples(start), std::min(mix.size(), AudibleSamples(t.amplitude, t.decay)), [&] {
        const float v = env * osc.Next();
        env *= decay;
        // The pitch glide changes slowly; retuning every 32 samples is plenty.
        if ((++i & 31) == 0) {
            hz = t.f1 + (hz - t.f1) * glide32;
            osc.SetHz(hz);
        }
        return v;
    });
}

void Add(Mix& mix, Rng& rng, float start, const Hiss& h) {
    const int attack = std::max(1, Samples(h.attack));
    const float lp = LowPassCoefficient(h.lowPass), hp = LowPassCoefficient(h.highPass), decay = DecayFactor(h.decay);
    float low = 0.0f, lower = 0.0f, env = h.amplitude;
    int i = 0;
    mix.Write(Samples(start), Samples(h.length), [&] {
        // Two low-passes in series: the first removes what lies above lowPass, and subtracting the
        // second removes what lies below highPass.
        low += lp * (rng.Signed() - low);
        lower += hp * (low - lower);
        float level = env;
        // The decay starts only after the attack, so the rise reaches the full amplitude.
        if (i < attack)
            level *= static_cast<float>(i) / attack;
        else
            env *= decay;
        ++i;
        return (low - lower) * level;
    });
}

// Each frequency is written as its own layer. The third (k = 2) has half the decay time and
// amplitude / 2.2.
void AddStrike(Mix& mix, float start, std::initializer_list<float> hz, float decay, float amplitude) {
    int k = 0;
    for (float f : hz) {
        // Higher partials die sooner, as in anything struck.
        const float tau = decay / (1.0f + 0.5f * k);
        const float factor = DecayFactor(tau);
        float env = amplitude / (1.0f + 0.6f * k);
        Osc osc(f);
        mix.Write(Samples(start), AudibleSamples(env, tau), [&] {
            const float v = env * osc.Next();
            env *= factor;
            return v;
        });
        ++k;
    }
}

void Add(Mix& mix, float start, const Note& n) {
    // Hold is at least the attack, so the middle segment's count cannot be negative.
    const int attack = std::max(1, Samples(n.attack)), hold = std::max(attack, Samples(n.length));
    const int release = std::max(1, Samples(n.release));
    Osc osc(n.hz), vibrato(n.vibratoHz / 32.0f);
    const bool wobbles = n.vibratoDepth > 0.0f;
    // The counter, envelope and oscillators are shared by the three segments, so phase and vibrato
    // run on across the joins without a click.
    int i = 0;
    float env = 0.0f, slope = n.amplitude / attack;
    // The envelope is a straight line in each segment: attack, hold, release.
    auto segment = [&](int from, int count, float newSlope) {
        slope = newSlope;
        mix.Write(Samples(start) + from, count, [&] {
            // Vibrato moves slowly: retune every 32 samples (its oscillator runs 32 times slower).
            if (wobbles && (i++ & 31) == 0) osc.SetHz(n.hz * (1.0f + n.vibratoDepth * vibrato.Next()));
            const float v = (osc.Harmonic(1) + n.harmonic2 * osc.Harmonic(2) + n.harmonic3 * osc.Harmonic(3)) * env;
            // Called only to advance the phase; its value is dropped.
            osc.Next();
            env += slope;
            return v;
        });
    };
    segment(0, attack, n.amplitude / attack);
    // Removes the rounding error summed up during the attack.
    env = n.amplitude;
    segment(attack, hold - attack, 0.0f);
    // The release comes after the length: 0.5 s with a 0.2 s release sounds for 0.7 s.
    segment(hold, release, -n.amplitude / release);
}

void AddPluck(Mix& mix, float start, float hz, float decay, float amplitude, float harmonic2) {
    const int attack = Samples(0.004f);
    // The second harmonic fades 2.5 times faster, so the pluck starts bright and mellows.
    const float factor = DecayFactor(decay), factor2 = DecayFactor(decay * 0.4f);
    float env = amplitude, env2 = amplitude * harmonic2;
    Osc osc(hz);
    int i = 0;
    mix.Write(Samples(start), AudibleSamples(amplitude, decay), [&] {
        // A short rise avoids a click at the start; the decay already runs during it.
        const float rise = i < attack ? static_cast<float>(i) / attack : 1.0f;
        ++i;
        const float v = rise * (env * osc.Harmonic(1) + env2 * osc.Harmonic(2));
        osc.Next();
        env *= factor;
        env2 *= factor2;
        return v;
    });
}

}  // namespace qh::synth
