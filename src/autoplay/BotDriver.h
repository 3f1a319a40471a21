#pragma once
#include "platform/core/Math.h"

namespace qh {

class BotInput;
class BotSenses;

// Turns where the bot wants to go and look into the input of one frame: the look drag that
// turns the body and camera towards a point, and the move axes that carry the body along a
// direction whatever way it faces.
class BotDriver {
public:
    BotDriver(BotSenses& senses, BotInput& input) : senses_(senses), input_(input) {}

    // Drags the view towards the point; true once it looks at it within the tolerance (degrees).
    bool Face(Vec3 point, float tolerance = 4.0f);
    // Turns the body towards a flat heading only, the camera level.
    bool Head(Vec3 direction, float tolerance = 8.0f);
    // Walks along the flat direction (length 1 walks, 0 stands).
    void Move(Vec3 direction);
    void Stand();

    // Degrees of yaw from the body to the flat direction, -180..180.
    float YawError(Vec3 direction) const;

private:
    bool Turn(float yawError, float pitchError, float tolerance);
    BotSenses& senses_;
    BotInput& input_;
};

}  // namespace qh
