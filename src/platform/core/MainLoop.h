#pragma once
#include <functional>

namespace qh {

// Runs frame() once per frame until it returns false. On a desktop this loops here; in a
// browser each frame is one animation frame handed back by the page, and this never returns.
void RunMainLoop(std::function<bool()> frame);

}  // namespace qh
