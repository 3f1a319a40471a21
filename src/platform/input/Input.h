#pragma once
#include <string_view>

namespace qh {

// Keys by name ("escape", "space", "w", "left shift", …): held, went down this frame,
// went up this frame. The window back end and the automation script feed it.
class Input {
public:
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    static void SetKey(std::string_view name, bool down);
    // Start of a frame, before new events: forget last frame's edges.
    static void NewFrame();
    // Keys held now read as up until they are released and pressed again.
    static void BlockHeldKeys();
};

}  // namespace qh
