#pragma once
#include <string>

namespace qh {

// Opens the address in a new tab, detached from this page (no opener, no referrer). The
// browser gives no answer for a detached tab, so whether a blocker stopped it is unknown.
void OpenInNewTab(const std::string& url);

}  // namespace qh
