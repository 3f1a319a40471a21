#pragma once

namespace qh {

// Which virtual input an on-screen control feeds.
enum class InputProvider { CrossPlatform, TouchControls };

}  // namespace qh
