#include "content/wiring/Wiring.h"

namespace qh {

void RegisterUiTypes() {}

void InstallUiServices(World&, const RunOptions&) {}

}  // namespace qh
