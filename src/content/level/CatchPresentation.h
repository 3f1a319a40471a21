#pragma once
#include "platform/scene/Component.h"

namespace qh {

class Image;

// What the player sees when the enemy catches him: the figure's face right in front of
// the eyes, a sting, and a red flash that fades to a dim red veil. Shown by activating
// its object (the enemy's catchObject).
class CatchPresentation : public Component {
public:
    Transform* face = nullptr;  // put in front of the main camera every frame while shown
    Image* flash = nullptr;
    float faceDistance = 0.6f;  // metres in front of the eyes: the face just fills the view

    void OnEnable() override;
    void LateUpdate() override;

private:
    float shownFor_ = 0.0f;
};

}  // namespace qh
