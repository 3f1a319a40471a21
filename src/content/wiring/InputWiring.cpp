#include "content/wiring/Wiring.h"

namespace qh {

void RegisterInputTypes() {}

void InstallInputServices(World&, const RunOptions&) {}

}  // namespace qh
