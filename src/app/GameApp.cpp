#include "app/GameApp.h"

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

#include "app/Script.h"
#include "autoplay/Autoplay.h"
#include "app/StateDump.h"
#include "content/level/LevelScenes.h"
#include "content/wiring/Wiring.h"
#include "flow/FirstRun.h"
#include "flow/SceneNames.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Application.h"
#include "platform/core/Config.h"
#include "platform/core/FrameStats.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Font.h"
#include "platform/ui/FrameStatsOverlay.h"

#ifdef __EMSCRIPTEN__
#include "platform/browser/PageState.h"
#endif

namespace qh {
namespace {
int Fail(const std::string& reason) {
    std::fprintf(stderr, "quiet-halls: %s\n", reason.c_str());
    return 2;
}

bool WriteState(World& world, const std::string& path) {
    std::ofstream out(path);
    if (!out) return false;
    // Log lines are made printable when logged; a settings key from the file may still not be UTF-8.
    out << BuildStateDump(world).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return static_cast<bool>(out);
}

// What the frame loop uses. In a browser the loop goes on after RunGame has returned to
// the page, so none of it may live in RunGame's own stack frame.
struct Session {
    std::unique_ptr<World> world;
    std::unique_ptr<FrameStats> stats;
    std::chrono::steady_clock::time_point last;
};
}  // namespace

int RunGame(const AppOptions& o) {
    // The sounds and the font's glyphs are made on other threads while the rest starts.
    SoundBank::Prepare();
    std::jthread glyphs([] { Font::Default(); });
    if (!o.logOutPath.empty() && !Debug::SetFile(o.logOutPath))
        return Fail("cannot write the log file " + o.logOutPath);
    Script script;
    if (!o.scriptPath.empty()) {
        std::string error;
        if (!Script::Load(o.scriptPath, script, error)) return Fail(error);
    }
    QuitSignals::Install();
    Application::SetHeadless(o.run.headless);
    Random::InitState(o.run.seed);
    Screen::SetSize(o.run.width, o.run.height);

    // An absent default file is fine; an absent file that was asked for is not.
    std::string configPath = o.run.configPath;
    if (configPath.empty()) {
        auto fallback = std::filesystem::path(o.run.dataDir) / "config.toml";
        if (std::filesystem::exists(fallback)) configPath = fallback.string();
    } else if (!std::filesystem::exists(configPath)) {
        return Fail("cannot read the configuration file " + configPath);
    }
    if (!configPath.empty()) Config::Load(configPath);
    SetLevelsWithoutEnemy(o.noEnemy || Config::practice().noEnemy);

    RegisterAllTypes();
    RegisterAllScenes();
    std::string start = o.scene.empty() ? scenes::kSplash : o.scene;
    if (!o.levelFile.empty()) {
        LevelError error;
        if (!PlayLevelFileAsScene(o.levelFile, start, error)) return Fail(error.ToString());
    }
    if (!SceneManager::Has(start)) return Fail("unknown scene '" + start + "'; the scenes are " + SceneList());

    auto session = std::make_shared<Session>();
    session->world = std::make_unique<World>();
    World& world = *session->world;
    auto* store = world.AddService(std::make_unique<SettingsStore>(o.run.dataDir));
    InstallAllServices(world, o.run);
    // After every other service, where a window's events enter the frame.
    auto* runner =
        script.empty() ? nullptr : world.AddService(std::make_unique<ScriptRunner>(world, std::move(script)));
    // Also where a window's input enters, after the script, so a script can still set up the level.
    if (o.autoplay) world.AddService(std::make_unique<Autoplay>(world, o.run.seed, o.run.headless));
    session->stats = std::make_unique<FrameStats>(!o.statsOutPath.empty());
    FrameStats& stats = *session->stats;
    world.AddService(std::make_unique<FrameStatsOverlay>(world, stats, o.stats));
    // A start that skips the main menu still gets the first-run settings its start-up
    // writes, before the level reads them.
    if (start != scenes::kSplash && start != scenes::kMainMenu) RunFirstTimeInit(*store);
    SceneManager::Attach(world);
    SceneManager::LoadNow(world, start);

    using Clock = std::chrono::steady_clock;
    session->last = Clock::now();
    const bool fixedStep = o.run.headless || o.frameDtGiven;
    const long frames = o.frames;
    const float frameDt = o.run.frameDt;
#ifdef __EMSCRIPTEN__
    ExposeToPage(world, [w = &world] {
        return BuildStateDump(*w).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
#endif
    RunMainLoop([session, fixedStep, frames, frameDt] {
        const long frame = static_cast<long>(Time::frameCount());
        if (Application::quitRequested() || QuitSignals::Pending() || (frames >= 0 && frame >= frames)) return false;
        Input::NewFrame();
        float dt = frameDt;
        if (!fixedStep) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - session->last).count();
            session->last = now;
        }
        const auto workStart = Clock::now();
        session->world->Frame(dt);
        session->stats->Record(std::chrono::duration<double, std::micro>(Clock::now() - workStart).count());
        return true;
    });

    if (SettingsStore* s = SettingsStore::current()) s->Flush();
    if (!o.stateOutPath.empty() && !WriteState(world, o.stateOutPath))
        return Fail("cannot write the state file " + o.stateOutPath);
    if (!o.statsOutPath.empty() && !stats.WriteJson(o.statsOutPath, o.run.headless ? "headless" : "windowed"))
        return Fail("cannot write the stats file " + o.statsOutPath);
    if (const int signal = QuitSignals::Pending()) return 128 + signal;
    if (runner && !runner->failure().empty()) return Fail(runner->failure());
    if (!Debug::FileError().empty()) return 2;  // already said on stderr when it happened
    return 0;
}

}  // namespace qh
