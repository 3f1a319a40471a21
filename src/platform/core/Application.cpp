/*
 * Holds the quit flag, the headless flag and the window size for the whole process, and opens web
 * addresses outside the game. OpenURL checks the address with IsOpenableUrl, logs it and stops
 * there when headless; otherwise it opens a browser tab or starts xdg-open as a child process.
 * Screen works out its area from the stored size on each call, so a SetSize shows at once.
 */
#include "platform/core/Application.h"

#include <cmath>

#ifdef __EMSCRIPTEN__
#include "platform/browser/BrowserTab.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace qh {
namespace {
bool g_quit = false;
// Headless until told otherwise: before SetHeadless(false), OpenURL only logs.
bool g_headless = true;
int g_width = 1280;
int g_height = 720;
// Starts afresh with the process (ProcessState::ResetAll).
const bool kResets = ProcessState::OnReset([] { g_quit = false; });
}  // namespace

void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::SetHeadless(bool headless) { g_headless = headless; }
bool Application::headless() { return g_headless; }

bool Application::IsOpenableUrl(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!starts("https://") && !starts("http://")) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Debug::LogWarning("OpenURL refused: " + std::string(url));
        return false;
    }
    Debug::Log("OpenURL " + std::string(url));
    if (g_headless) return true;
    std::string address(url);
#ifdef __EMSCRIPTEN__
    OpenInNewTab(address);
    return true;
#else
    // The argument list points into `address`, so that string has to live until the spawn call
    // returns.
    std::vector<char*> argv{const_cast<char*>("xdg-open"), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp runs the opener directly: the address never reaches a shell.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Debug::LogWarning("OpenURL: xdg-open could not be started");
        return false;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap it, leave no zombie
    return true;
#endif
}

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
Screen::Area Screen::area() { return AreaOf(g_width, g_height); }
Screen::Area Screen::AreaOf(int width, int height) {
    if (width >= height) return {0, 0, width, height};
    // A 900 x 1600 window gives 506.25, rounded to 506 rows, starting at (1600 - 506) / 2 = 547.
    const int h = static_cast<int>(std::lround(width * 9.0 / 16.0));
    return {0, (height - h) / 2, width, h};
}
void Screen::SetSize(int w, int h) {
    g_width = w;
    g_height = h;
}

}  // namespace qh
