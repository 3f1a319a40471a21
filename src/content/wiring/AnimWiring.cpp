#include "content/wiring/Wiring.h"

namespace qh {

void RegisterAnimTypes() {}

void InstallAnimServices(World&, const RunOptions&) {}

}  // namespace qh
