#pragma once

namespace qh {

// SIGTERM, SIGINT and SIGHUP ask the game to end at the next frame, so that it leaves as on
// a normal quit (settings flushed, state written) instead of dying where it stands.
class QuitSignals {
public:
    static void Install();
    // The signal that asked, or 0.
    static int Pending();
};

}  // namespace qh
