#include "app/ScriptInputActions.h"

namespace qh {

bool ApplyInputAction(World&, const nlohmann::json&, std::string& error) {
    error.clear();
    return false;
}

nlohmann::json VisibleUi(World&) { return nlohmann::json::array(); }

}  // namespace qh
