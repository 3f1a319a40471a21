#include "content/wiring/Wiring.h"

namespace qh {

void RegisterAdsTypes() {}

void InstallAdsServices(World&, const RunOptions&) {}

}  // namespace qh
