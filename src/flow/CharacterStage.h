#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace qh {

class Animator;
class Transform;

// The character scene: the camera eases in front of one stick figure at a time. The
// arrow keys, the keys 1 … 3 and the scene's buttons choose the figure; two buttons play
// its "Pickup" and "Wave" gestures.
class CharacterStage : public Component {
public:
    std::vector<Animator*> figures;
    Transform* viewCamera = nullptr;  // moved to the chosen figure
    int current = 0;                  // index of the figure in view

    void Start() override;
    void Update() override;

    void ShowFigure(int index);
    void NextFigure();
    void PreviousFigure();
    void Pickup();
    void Wave();

private:
    void Shot(Vec3& position, Quat& rotation) const;
};

}  // namespace qh
