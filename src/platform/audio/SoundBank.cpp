#include "platform/audio/SoundBank.h"

#include <array>
#include <string>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Music.h"
#include "platform/audio/SoundEffects.h"
#include "platform/core/Log.h"

namespace qh {
namespace {
constexpr std::array<std::string_view, 15> kNames{"footstep1", "footstep2",  "footstep3", "footstep4", "jump",
                                                  "land",      "drop",       "eat",       "unlock",    "door",
                                                  "caught",    "glassBreak", "enemyStep", "musicCalm", "musicChase"};
constexpr std::size_t kCalm = 13, kChase = 14;
}  // namespace

std::vector<std::int16_t> SoundBank::Synthesize(std::uint32_t seed, std::size_t index) {
    using namespace synth;
    Rng rng(seed * 7919u + static_cast<std::uint32_t>(index));
    switch (index) {
        case 0: case 1: case 2: case 3: return Footstep(rng, static_cast<int>(index));
        case 4: return Jump(rng);
        case 5: return Land(rng);
        case 6: return Drop(rng);
        case 7: return Eat(rng);
        case 8: return Unlock(rng);
        case 9: return Door(rng);
        case 10: return Caught(rng);
        case 11: return GlassBreak(rng);
        case 12: return EnemyStep(rng);
        case kCalm: return CalmMusic(rng);
        case kChase: return ChaseMusic(rng);
    }
    Debug::LogError("Audio: no recipe for sound " + std::to_string(index));
    return {};
}

SoundBank::SoundBank(std::uint32_t seed, Pending) : seed_(seed) {
    pending_.reserve(kNames.size());
    clips_.reserve(kNames.size());
    for (std::string_view name : kNames) {
        pending_.push_back(AudioClip::CreatePending(std::string(name), synth::kRate));
        clips_.push_back(pending_.back());
    }
}

void SoundBank::Fill(std::size_t index) const { pending_[index]->Fill(Synthesize(seed_, index)); }

SoundBank::SoundBank(std::uint32_t seed) : SoundBank(seed, Pending{}) {
    // The two music loops take most of the time: they are made beside the effects.
    std::jthread calm([this] { Fill(kCalm); });
    std::jthread chase([this] { Fill(kChase); });
    for (std::size_t i = 0; i < kCalm; ++i) Fill(i);
}

std::shared_ptr<const SoundBank> SoundBank::StartShared() {
    std::shared_ptr<const SoundBank> bank(new SoundBank(kGameSeed, Pending{}));
    // One worker, so a process that quits early has burnt one core at most. It makes what a
    // source is waiting for first, else the short effects, then the music. It holds the bank
    // and is detached: a process that quits ends it where it is instead of waiting for sounds
    // nobody will hear.
    std::thread([bank] {
        std::array<bool, kNames.size()> made{};
        for (std::size_t left = made.size(); left > 0; --left) {
            std::size_t next = 0;
            while (made[next]) ++next;
            for (std::size_t i = next; i < made.size(); ++i)
                if (!made[i] && bank->clips_[i]->wanted()) {
                    next = i;
                    break;
                }
            bank->Fill(next);
            made[next] = true;
        }
    }).detach();
    return bank;
}

void SoundBank::Prepare() { Shared(); }

std::shared_ptr<const SoundBank> SoundBank::Shared() {
    static const std::shared_ptr<const SoundBank> bank = StartShared();
    return bank;
}

void SoundBank::WaitUntilSharedReady() {
    for (const auto& clip : Shared()->clips()) clip->WaitUntilReady();
}

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) const {
    for (const auto& clip : clips_)
        if (clip->name() == name) return clip;
    Debug::LogWarning("Audio: no sound named \"" + std::string(name) + "\"");
    return nullptr;
}

std::span<const std::string_view> SoundBank::names() { return kNames; }

}  // namespace qh
