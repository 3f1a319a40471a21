#pragma once
#include <string>
#include <string_view>

namespace qh {

// The scheme (lower case, no colon) and host of an absolute address, as the browser's own
// URL parser reads them; false when it is not one.
bool SplitUrlInBrowser(std::string_view url, std::string& scheme, std::string& host);

}  // namespace qh
