#pragma once
#include "platform/core/Math.h"

namespace qh {

class Transform;

// Head bob: the camera sways sideways once and dips twice per bob interval of distance,
// on a smooth curve, around the camera's rest position.
class CurveControlledBob {
public:
    float horizontalBobRange = 0.05f;
    float verticalBobRange = 0.06f;
    float verticalToHorizontalRatio = 2.0f;

    void Setup(const Transform& camera, float bobBaseInterval);
    // The camera's local position after moving at `speed` for one step of Time::deltaTime().
    Vec3 DoHeadBob(float speed);

private:
    static float Curve(float cycle);
    Vec3 rest_{0.0f};
    float interval_ = 1.0f;
    float cycleX_ = 0.0f, cycleY_ = 0.0f;
};

}  // namespace qh
