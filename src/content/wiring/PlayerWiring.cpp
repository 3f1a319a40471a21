#include "content/wiring/Wiring.h"

namespace qh {

void RegisterPlayerTypes() {}

}  // namespace qh
