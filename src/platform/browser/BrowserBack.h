#pragma once

namespace qh {

// The browser's back button or back gesture acts as the game's back key ("escape"). A
// history entry of the page's own catches it; a back press that makes the game quit leaves
// the page instead.
class BrowserBack {
public:
    static void Install();
    static void BeforeFrame();  // hands a pressed back to the frame's events, or releases it
    static void AfterFrame(bool quitting);
};

}  // namespace qh
