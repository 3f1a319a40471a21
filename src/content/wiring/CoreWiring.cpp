#include "content/wiring/Wiring.h"

namespace qh {

void RegisterCoreTypes() {}

}  // namespace qh
