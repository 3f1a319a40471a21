#pragma once
#include "app/AppOptions.h"

namespace qh {

// Sets up the runtime and the game, runs the frame loop, and returns the exit status.
int RunGame(const AppOptions& options);

}  // namespace qh
