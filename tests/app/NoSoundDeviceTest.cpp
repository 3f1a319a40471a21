#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/RunGame.h"

namespace qh::test {
namespace {

// Sets an environment variable for the game binary this test starts, and puts it back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A windowed run (not headless) on a machine where OpenAL finds no output: the only driver
// it may use does not exist.
TEST(NoSoundDeviceTest, TheGameSaysSoOnceAndPlaysOnWithoutSound) {
    ScopedEnv drivers("ALSOFT_DRIVERS", "no-such-driver");
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    TempDir dir;
    WriteFile(dir / "walk.json", R"([{"frame": 5, "axis": "Vertical", "value": 1.0}])");
    const auto start = RunGameBinary(dir, {"--data-dir", dir.str(), "--scene", "1", "--frames", "5"}, false);
    ASSERT_EQ(start.status, 0) << start.stderrText;
    const auto run = RunGameBinary(
        dir, {"--data-dir", dir.str(), "--scene", "1", "--frames", "90", "--script", (dir / "walk.json").string()},
        false);
    ASSERT_EQ(run.status, 0) << run.stderrText;

    EXPECT_EQ(run.state["scene"], "1");
    EXPECT_EQ(run.state["frame"], 90);
    const auto& log = run.state["log"];
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const auto& line) {
                                return line.template get<std::string>().find("Audio: no output device") !=
                                       std::string::npos;
                            }),
              1);
    const auto& from = start.state["player"]["position"];
    const auto& to = run.state["player"]["position"];
    const float walked =
        std::hypot(to[0].get<float>() - from[0].get<float>(), to[2].get<float>() - from[2].get<float>());
    EXPECT_GT(walked, 2.0f) << "the player walks with the sound off";
}

}  // namespace
}  // namespace qh::test
