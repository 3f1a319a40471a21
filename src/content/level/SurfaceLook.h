#pragma once
#include "content/level/LevelGeometry.h"
#include "platform/render/MeshRenderer.h"

namespace qh {

// How each building surface is drawn: a dim, warm greybox.
void ApplySurfaceLook(MeshRenderer& renderer, Surface surface);

}  // namespace qh
