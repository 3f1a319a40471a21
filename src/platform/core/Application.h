#pragma once
#include <string>
#include <string_view>

namespace qh {

class Application {
public:
    static void Quit();
    static bool quitRequested();
    // Opens an http or https address in the system browser without a shell; anything else
    // is refused and logged. Headless runs only log the address.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);

    static void SetHeadless(bool headless);
    static bool headless();
};

// The size of the drawable area in pixels; follows the window.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);

    // The part of the screen the game lays out and draws into, y down: the whole screen
    // when it is landscape; in a portrait window the widest 16:9 strip, centred, so the
    // landscape layout keeps its proportions between black bars.
    struct Area {
        int x, y, width, height;
    };
    static Area area();
    static Area AreaOf(int width, int height);
};

}  // namespace qh
