#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace qh {

class AudioClip;

// Every sound of the game, synthesized while the game starts. The same seed gives the same samples.
// Clips: "footstep1".."footstep4", "jump", "land", "drop", "eat", "unlock", "door",
// "caught", "glassBreak", "enemyStep", and the looping "musicCalm" and "musicChase".
class SoundBank {
public:
    static constexpr std::uint32_t kGameSeed = 20240611u;

    explicit SoundBank(std::uint32_t seed = kGameSeed);
    // The game's bank, shared by every world of the process: made on another thread from
    // the first Prepare (or Shared) on, so start-up does not wait for it; Shared waits until
    // it is done.
    static void Prepare();
    static std::shared_ptr<const SoundBank> Shared();

    // nullptr (and a log line) for an unknown name.
    std::shared_ptr<const AudioClip> Get(std::string_view name) const;
    const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return clips_; }
    static std::span<const std::string_view> names();

private:
    std::vector<std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace qh
