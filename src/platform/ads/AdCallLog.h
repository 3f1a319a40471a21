#pragma once
#include <string>
#include <vector>

#include "platform/scene/Service.h"

namespace qh {

// What the game asked of the ad networks, in order, one line each: the simulated networks
// write every call they receive ("primary.load Interstitial_Android", "fallback.initialize")
// and the ad manager the requests it got ("request ShowBanner"). Automation reads it in
// the state document.
class AdCallLog : public Service {
public:
    // "network.op id", or "network.op" when the id is empty.
    void Call(const char* network, const char* op, const std::string& id = {});
    void Request(const char* name) { lines_.push_back(std::string("request ") + name); }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace qh
