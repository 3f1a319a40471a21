#include "platform/audio/SoundBank.h"

#include <array>
#include <future>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Music.h"
#include "platform/audio/SoundEffects.h"
#include "platform/core/Log.h"

namespace qh {
namespace {
constexpr std::array<std::string_view, 15> kNames{"footstep1", "footstep2",  "footstep3", "footstep4", "jump",
                                                  "land",      "drop",       "eat",       "unlock",    "door",
                                                  "caught",    "glassBreak", "enemyStep", "musicCalm", "musicChase"};
}  // namespace

SoundBank::SoundBank(std::uint32_t seed) {
    using namespace synth;
    clips_.reserve(kNames.size());
    // Every clip draws from its own stream, so changing one recipe leaves the others as they
    // were, and clips can be made on several threads with the same result.
    auto build = [seed](std::size_t index, auto recipe) {
        Rng rng(seed * 7919u + static_cast<std::uint32_t>(index));
        return AudioClip::Create(std::string(kNames[index]), recipe(rng), kRate);
    };
    auto make = [&](std::size_t index, auto recipe) { clips_.push_back(build(index, recipe)); };
    // The two music loops take most of the time: they are made beside the effects, so the
    // bank is ready sooner at start-up.
    auto calm = std::async(std::launch::async, [&] { return build(13, CalmMusic); });
    auto chase = std::async(std::launch::async, [&] { return build(14, ChaseMusic); });
    for (int i = 0; i < 4; ++i) make(i, [i](Rng& r) { return Footstep(r, i); });
    make(4, Jump);
    make(5, Land);
    make(6, Drop);
    make(7, Eat);
    make(8, Unlock);
    make(9, Door);
    make(10, Caught);
    make(11, GlassBreak);
    make(12, EnemyStep);
    clips_.push_back(calm.get());
    clips_.push_back(chase.get());
}

namespace {
std::shared_future<std::shared_ptr<const SoundBank>>& SharedBank() {
    static std::shared_future<std::shared_ptr<const SoundBank>> bank =
        std::async(std::launch::async, [] { return std::make_shared<const SoundBank>(); }).share();
    return bank;
}
}  // namespace

void SoundBank::Prepare() { SharedBank(); }

std::shared_ptr<const SoundBank> SoundBank::Shared() { return SharedBank().get(); }

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) const {
    for (const auto& clip : clips_)
        if (clip->name() == name) return clip;
    Debug::LogWarning("Audio: no sound named \"" + std::string(name) + "\"");
    return nullptr;
}

std::span<const std::string_view> SoundBank::names() { return kNames; }

}  // namespace qh
