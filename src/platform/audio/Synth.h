#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace qh::synth {

inline constexpr int kRate = 44100;

int Samples(float seconds);
float NoteHz(int midiNote);  // 69 = A4 = 440 Hz

// A sine oscillator on a 32-bit phase (one turn = 2^32, so it wraps by itself) read from a
// table: synthesis of the whole bank has to stay fast.
class Osc {
public:
    explicit Osc(float hz = 0.0f) { SetHz(hz); }
    void SetHz(float hz);
    // The value at the current phase times `harmonic`, without advancing.
    float Harmonic(std::uint32_t harmonic) const { return At(phase_ * harmonic); }
    float Next() {
        const float v = At(phase_);
        phase_ += step_;
        return v;
    }
    static float At(std::uint32_t phase);

private:
    std::uint32_t phase_ = 0, step_ = 0;
};

// Deterministic on every platform (the standard distributions are not).
class Rng {
public:
    explicit Rng(std::uint32_t seed);
    std::uint32_t Next();
    float Uniform();  // [0, 1)
    float Signed();   // [-1, 1)
    float Range(float lo, float hi);
    int Below(int n);  // [0, n)

private:
    std::uint64_t state_;
};

// A mono mix. A looping buffer wraps: what runs past the end continues at the start, so
// the loop point is seamless.
class Mix {
public:
    Mix(float seconds, bool loop);
    int size() const { return size_; }
    // Adds count values of next() from sample `first` on, in order; past the end they wrap
    // around (loop) or are dropped.
    template <class F>
    void Write(int first, int count, F&& next) {
        if (count <= 0 || first < 0) return;
        if (!loop_) count = std::min(count, size_ - first);
        int index = first % size_;
        while (count > 0) {
            const int run = std::min({count, size_ - index, kBlock - index % kBlock});
            float* out = blocks_[index / kBlock].get() + index % kBlock;
            for (int k = 0; k < run; ++k) out[k] += next();
            count -= run;
            index = (index + run) % size_;
        }
    }
    // The mix as 16-bit PCM, scaled so that its loudest sample is `peak`. Each block is
    // freed once converted; nothing may be written after.
    std::vector<std::int16_t> Take(float peak);

private:
    // Blocks of 64 KB, under glibc's mmap threshold: freeing one big buffer would make it
    // raise that threshold, and later large allocations would stay resident in the heap.
    static constexpr int kBlock = 16384;
    int BlockLength(int block) const { return std::min(kBlock, size_ - block * kBlock); }

    // Made before the blocks, so that they lie above it and their memory is handed back
    // (or reused by the next clip) instead of leaving a hole under it.
    std::vector<std::int16_t> pcm_;
    std::vector<std::unique_ptr<float[]>> blocks_;
    int size_;
    bool loop_;
};

// A sine whose pitch glides from f0 towards f1 (time constant glide) while it decays.
struct Thump {
    float f0, f1, glide, decay, amplitude;
};
void Add(Mix& mix, float start, const Thump& t);

// Filtered noise: low-passed at lowPass, with the part below highPass removed; it rises
// over `attack` and then decays.
struct Hiss {
    float length, lowPass, highPass, attack, decay, amplitude;
};
void Add(Mix& mix, Rng& rng, float start, const Hiss& h);

// Decaying partials of a struck object (metal, wood, glass).
void AddStrike(Mix& mix, float start, std::initializer_list<float> hz, float decay, float amplitude);

// A held note with a few harmonics: attack, sustain, release.
struct Note {
    float hz, length, attack, release, amplitude;
    float harmonic2 = 0.0f, harmonic3 = 0.0f;  // relative levels of the 2nd and 3rd harmonics
    float vibratoHz = 0.0f, vibratoDepth = 0.0f;
};
void Add(Mix& mix, float start, const Note& n);

// A plucked note: quick attack, exponential decay.
void AddPluck(Mix& mix, float start, float hz, float decay, float amplitude, float harmonic2 = 0.3f);

}  // namespace qh::synth
