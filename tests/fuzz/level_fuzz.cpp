/*
 * Feeds arbitrary bytes through the level parser and, when they are accepted, through the builder,
 * the services and three frames of play. A broken expectation traps, which the fuzzer reports as a
 * crash. Inputs share one process, so global state is reset before each world is built.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "content/level/LevelBuilder.h"
#include "content/level/LevelParser.h"
#include "content/wiring/Wiring.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/nav/NavService.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"

// Any bytes as a level file: refused with a line and a reason, or built into a world with
// real physics and navigation that plays a few frames with every position finite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once per process, on the first input. mkdtemp replaces the X's in place, hence the
    // writable array, and /tmp itself serves if it fails.
    static const std::string dataDir = [] {
        char dir[] = "/tmp/qh-fuzz-level-XXXXXX";
        return std::string(mkdtemp(dir) ? dir : "/tmp");
    }();
    // A static initialiser runs only once, so the types are not registered again for each input.
    static const bool setUp = [] {
        qh::Debug::SetEcho(false);
        qh::Application::SetHeadless(true);
        qh::RegisterAllTypes();
        return true;
    }();
    (void)setUp;
    qh::LevelData level;
    qh::LevelError error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!qh::ParseLevel(text, "fuzz.toml", level, error)) {
        if (error.message.empty()) __builtin_trap();
        qh::Debug::Clear();
        return 0;
    }
    qh::ProcessState::ResetAll();
    {
        // The inner block destroys the world before the log is cleared, so messages logged during
        // teardown do not pile up either.
        qh::World world;
        qh::RunOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        world.AddService(std::make_unique<qh::SettingsStore>(dataDir));
        qh::InstallAllServices(world, options);
        qh::BuildLevel(world, level);
        if (auto* nav = world.GetService<qh::NavService>()) nav->Rebuild();
        for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
        for (const auto& object : world.objects()) {
            const qh::Vec3 p = object->transform().position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) __builtin_trap();
        }
    }
    qh::Debug::Clear();
    return 0;
}
