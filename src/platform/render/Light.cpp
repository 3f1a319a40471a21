/*
 * Registers lights in the shared set; isStatic is read at each call, so changing it while enabled
 * leaves one side of the count out.
 */
#include "platform/render/Light.h"

#include "platform/render/EnabledSet.h"

namespace qh {

Light::~Light() { EnabledSet<Light>::Remove(this, isStatic); }
void Light::OnEnable() { EnabledSet<Light>::Add(this, isStatic); }
void Light::OnDisable() { EnabledSet<Light>::Remove(this, isStatic); }
const std::vector<Light*>& Light::enabledLights() { return EnabledSet<Light>::items(); }
std::uint64_t Light::staticVersion() { return EnabledSet<Light>::staticVersion(); }

}  // namespace qh
