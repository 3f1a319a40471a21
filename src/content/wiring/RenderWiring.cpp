#include "content/wiring/Wiring.h"

namespace qh {

void RegisterRenderTypes() {}

void InstallRenderServices(World&, const RunOptions&) {}

}  // namespace qh
