#include "content/wiring/Wiring.h"

namespace qh {

void RegisterPhysicsTypes() {}

void InstallPhysicsServices(World&, const RunOptions&) {}

}  // namespace qh
