#pragma once
#include "platform/scene/Component.h"

namespace qh {

// A marker some level objects carry; it has no fields and does nothing.
class Scaler : public Component {};

}  // namespace qh
