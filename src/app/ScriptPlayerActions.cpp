#include "app/ScriptPlayerActions.h"

namespace qh {

bool ApplyPlayerAction(World&, const nlohmann::json&, std::string& error) {
    error.clear();
    return false;
}

}  // namespace qh
