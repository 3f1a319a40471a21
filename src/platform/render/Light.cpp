#include "platform/render/Light.h"

#include "platform/render/EnabledSet.h"

namespace qh {

namespace {
std::uint64_t staticLightVersion = 0;
}

Light::~Light() {
    if (isStatic) ++staticLightVersion;
    EnabledSet<Light>::Remove(this);
}
void Light::OnEnable() {
    if (isStatic) ++staticLightVersion;
    EnabledSet<Light>::Add(this);
}
void Light::OnDisable() {
    if (isStatic) ++staticLightVersion;
    EnabledSet<Light>::Remove(this);
}
const std::vector<Light*>& Light::enabledLights() { return EnabledSet<Light>::items(); }
std::uint64_t Light::staticVersion() { return staticLightVersion; }

}  // namespace qh
