#pragma once

namespace qh::input {

// The game's virtual input names: what the on-screen controls and the desktop's devices
// feed, and what the player reads. The runtime learns them from the game at start-up.
inline constexpr const char* kHorizontal = "Horizontal";       // move right (+) or left
inline constexpr const char* kVertical = "Vertical";           // move forward (+) or back
inline constexpr const char* kLookHorizontal = "Horizontal1";  // turn right (+)
inline constexpr const char* kLookVertical = "Vertical1";      // look up (+)
inline constexpr const char* kJump = "Jump";

}  // namespace qh::input
