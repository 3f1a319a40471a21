#pragma once
#include <memory>

#include "platform/scene/Component.h"

namespace qh {

class AudioClip;
class AudioSource;

// The level's background sound on one source of the player (or one of its children): the
// calm music, or the catch sound while the enemy chases. The enemy picks one every frame;
// the player's options set the source's volume.
class SoundContr : public Component {
public:
    AudioSource* source = nullptr;               // the object's own source, taken at creation
    std::shared_ptr<const AudioClip> musicClip;  // the calm music
    std::shared_ptr<const AudioClip> catchClip;  // the chase sound

    // Takes the object's source and gives it the stored sound volume.
    void Awake() override;

    // Switches the source to the calm music, starting it when it is silent.
    void PlayMusicSound();
    // Switches the source to the catch sound, starting it when it is silent.
    void PlayCatchSound();

private:
    void PlayOn(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace qh
