#include "content/wiring/Wiring.h"

namespace qh {

void RegisterFlowTypes() {}

}  // namespace qh
