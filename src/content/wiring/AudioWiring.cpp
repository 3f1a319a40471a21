#include "content/wiring/Wiring.h"

namespace qh {

void RegisterAudioTypes() {}

void InstallAudioServices(World&, const RunOptions&) {}

}  // namespace qh
