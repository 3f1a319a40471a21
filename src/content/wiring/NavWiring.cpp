#include "content/wiring/Wiring.h"

namespace qh {

void RegisterNavTypes() {}

void InstallNavServices(World&, const RunOptions&) {}

}  // namespace qh
