#include "platform/render/Light.h"

#include "platform/render/EnabledSet.h"

namespace qh {

Light::~Light() { EnabledSet<Light>::Remove(this); }
void Light::OnEnable() { EnabledSet<Light>::Add(this); }
void Light::OnDisable() { EnabledSet<Light>::Remove(this); }
const std::vector<Light*>& Light::enabledLights() { return EnabledSet<Light>::items(); }

}  // namespace qh
