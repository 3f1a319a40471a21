#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace qh {

class AudioClip;

// Every sound of the game, synthesized from a seed. The same seed gives the same samples.
// Clips: "footstep1".."footstep4", "jump", "land", "drop", "eat", "unlock", "door",
// "caught", "glassBreak", "enemyStep", and the looping "musicCalm" and "musicChase".
class SoundBank {
public:
    static constexpr std::uint32_t kGameSeed = 20240611u;

    // Every clip made before it returns.
    explicit SoundBank(std::uint32_t seed = kGameSeed);
    // The game's bank, shared by every world of the process. Its clips exist at once but
    // their samples are made on another thread from the first Prepare (or Shared) on, so
    // nothing waits for them: a clip reads as not ready until its samples are in. A process
    // that ends first leaves the rest unmade.
    static void Prepare();
    static std::shared_ptr<const SoundBank> Shared();
    // Blocks until every clip of the shared bank is ready (for tests that listen from the start).
    static void WaitUntilSharedReady();

    // nullptr (and a log line) for an unknown name.
    std::shared_ptr<const AudioClip> Get(std::string_view name) const;
    const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return clips_; }
    static std::span<const std::string_view> names();

private:
    struct Pending {};
    SoundBank(std::uint32_t seed, Pending);
    // The samples of clip `index`; each clip draws from its own stream, so clips can be made in
    // any order and on any thread with the same result.
    static std::vector<std::int16_t> Synthesize(std::uint32_t seed, std::size_t index);
    void Fill(std::size_t index) const;
    static std::shared_ptr<const SoundBank> StartShared();

    std::uint32_t seed_;
    std::vector<std::shared_ptr<AudioClip>> pending_;  // the same clips, writable until filled
    std::vector<std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace qh
