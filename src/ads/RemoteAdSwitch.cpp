// The remote ad switch: one page fetched when a manager is created; a body of exactly
// "off" turns the automatic interstitials off for the rest of the run.
#include "ads/ADManager.h"
#include "platform/core/Log.h"
#include "platform/web/WebRequest.h"

namespace qh {

Routine ADManager::FetchRemoteSwitch() {
    // Owned by this routine's frame: it is released when the routine ends or is stopped
    // with its component, which abandons a transfer still in flight.
    std::unique_ptr<WebRequest> request = WebRequest::Get(remotePageUrl);
    request->Send();
    while (!request->isDone()) co_await NextFrame{};

    if (request->networkError()) {
        Debug::Log(request->error());
        remoteAdsOff = false;
        co_return;
    }
    const std::string& body = request->text();
    Debug::Log(body);
    if (body.empty() || body.find("!DOCTYPE") != std::string::npos || body.find("!doctype") != std::string::npos) {
        Debug::Log("Break");
        co_return;
    }
    remoteAdsOff = body == "off";
}

}  // namespace qh
