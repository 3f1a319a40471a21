#pragma once
#include "app/AppOptions.h"

namespace qh {

// The level designer's tools, run instead of the game: --check-level and --map-png.
// Returns the exit status, or -1 when neither was asked for.
int RunLevelTools(const AppOptions& options);

}  // namespace qh
