/*
 * Joins network and operation with a dot and appends the line, so the log keeps call order.
 */
#include "platform/ads/AdCallLog.h"

namespace qh {

void AdCallLog::Call(const char* network, const char* op, const std::string& id) {
    std::string line = std::string(network) + "." + op;
    if (!id.empty()) line += " " + id;
    lines_.push_back(std::move(line));
}

}  // namespace qh
