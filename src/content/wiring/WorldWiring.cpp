#include "content/wiring/Wiring.h"

namespace qh {

void RegisterWorldTypes() {}

}  // namespace qh
