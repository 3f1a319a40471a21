#pragma once
#include <string>

#include "platform/ads/AdTypes.h"

namespace qh {

// What the primary network tells the object that asked it; always on the main thread,
// in a later frame than the call.
class PrimaryInitListener {
public:
    virtual ~PrimaryInitListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(PrimaryInitError error, const std::string& message) = 0;
};

class PrimaryLoadListener {
public:
    virtual ~PrimaryLoadListener() = default;
    virtual void OnPrimaryAdLoaded(const std::string& placementId) = 0;
    virtual void OnPrimaryAdFailedToLoad(const std::string& placementId, PrimaryLoadError error,
                                         const std::string& message) = 0;
};

class PrimaryShowListener {
public:
    virtual ~PrimaryShowListener() = default;
    virtual void OnPrimaryShowFailure(const std::string& placementId, PrimaryShowError error,
                                      const std::string& message) = 0;
    virtual void OnPrimaryShowStart(const std::string& placementId) = 0;
    virtual void OnPrimaryShowClick(const std::string& placementId) = 0;
    virtual void OnPrimaryShowComplete(const std::string& placementId, ShowCompletion state) = 0;
};

}  // namespace qh
