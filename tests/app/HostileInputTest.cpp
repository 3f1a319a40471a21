#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "support/RunGame.h"
#include "web/LocalWebServer.h"

namespace qh::test {
namespace {

struct Outcome : GameRun {
    bool hung = false;  // status is then 128 + SIGKILL
};

// Runs the headless game like RunGameBinary, but kills it when it takes longer than
// `limit`, and can send it `signal` once `ready` says so (polled every few milliseconds).
Outcome RunBounded(const TempDir& dir, std::vector<std::string> args, std::chrono::milliseconds limit, int signal = 0,
                   const std::function<bool()>& ready = {}) {
    Outcome out;
    const pid_t pid = SpawnGameBinary(dir, std::move(args));
    if (pid == 0) return out;
    const auto until = std::chrono::steady_clock::now() + limit;
    bool signalled = false;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            out.hung = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        if (signal && !signalled && (!ready || ready())) {
            kill(pid, signal);
            signalled = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    static_cast<GameRun&>(out) = FinishedRun(dir, status);
    return out;
}

// Far above a refusal's few milliseconds, also under the sanitizers on a busy machine; a FIFO read
// that blocked would wait for ever.
constexpr std::chrono::seconds kLimit{30};

struct RefusedCase {
    const char* what;
    std::vector<std::string> args;  // "DIR" stands for the run's folder
    const char* said;               // a fragment of the one line on stderr
};

class RefusedStart : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedStart, ExitsWithStatusTwoAndOneLineAtOnce) {
    const RefusedCase& c = GetParam();
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    WriteFile(dir / "look.json",
              "[\n  {\"frame\": 1, \"tap\": \"PlayButton\"},\n  {\"frame\": 2, \"look\": [1e308, 0]}\n]");
    WriteFile(dir / "args.json", "[{\"frame\": 1, \"invoke\": \"MenuScript.LoadLevel\", \"args\": " +
                                     std::string(100000, '[') + std::string(100000, ']') + "}]");
    WriteFile(dir / "deep.json", std::string(1000000, '[') + std::string(1000000, ']'));
    WriteFile(dir / "wide.json", "[{\"frame\": 1, \"invoke\": \"MenuScript.LoadLevel\", \"args\": [4294967297]}]");
    WriteFile(dir / "far.json", "[{\"frame\": 99999999999999999999, \"button\": \"Jump\"}]");
    WriteFile(dir / "huge.json", "[{\"frame\": 1, \"axis\": \"Vertical\", \"value\": 1e400}]");
    std::vector<std::string> args;
    for (std::string a : c.args) {
        if (const auto at = a.find("DIR"); at != std::string::npos) a.replace(at, 3, dir.str());
        args.push_back(a);
    }
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    const Outcome run = RunBounded(dir, args, kLimit);
    ASSERT_FALSE(run.hung) << c.what;
    EXPECT_EQ(run.status, 2) << c.what << "\n" << run.stderrText;
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.said), std::string::npos) << c.what << "\n" << run.stderrText;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedStart,
    ::testing::Values(
        RefusedCase{"empty scene", {"--scene", ""}, "--scene: must not be empty"},
        RefusedCase{"empty level file", {"--level-file", ""}, "--level-file: must not be empty"},
        RefusedCase{"empty data dir", {"--frames", "1", "--data-dir", ""}, "--data-dir: must not be empty"},
        RefusedCase{"NaN frame time", {"--frame-dt", "nan"}, "--frame-dt: must be a finite number"},
        RefusedCase{"frames past 64 bits", {"--frames", "99999999999999999999"}, "--frames"},
        RefusedCase{"frames past 31 bits", {"--frames", "2147483648"}, "--frames"},
        RefusedCase{"level file that is a device", {"--level-file", "/dev/zero"}, "is not a regular file"},
        RefusedCase{"level file that is a FIFO", {"--level-file", "DIR/fifo"}, "is not a regular file"},
        RefusedCase{"script that is a FIFO", {"--script", "DIR/fifo"}, "is not a regular file"},
        RefusedCase{"script that is a device", {"--script", "/dev/zero"}, "is not a regular file"}));

INSTANTIATE_TEST_SUITE_P(
    Scripts, RefusedStart,
    ::testing::Values(
        RefusedCase{
            "look beyond a float", {"--script", "DIR/look.json"}, "look.json:3: step 1: \"look\" needs [dx, dy]"},
        RefusedCase{"args nested deep", {"--script", "DIR/args.json"}, "args.json:1: nested deeper than 16 levels"},
        RefusedCase{"a step nested a million deep", {"--script", "DIR/deep.json"}, "deep.json:1: nested deeper"},
        RefusedCase{"args past 32 bits", {"--script", "DIR/wide.json"}, "outside the 32-bit range: 4294967297"},
        RefusedCase{"frame past 64 bits", {"--script", "DIR/far.json"}, "far.json:1: step 0: needs \"frame\""},
        RefusedCase{"number past a double", {"--script", "DIR/huge.json"}, "huge.json:1: not valid JSON"}));

TEST(HostileInputTest, ALogFileThatCannotBeWrittenIsReportedAndTheRunFails) {
    TempDir dir;
    // The menu's ad manager logs its first loads at once.
    const Outcome run = RunBounded(
        dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--frames", "3", "--log-out", "/dev/full"}, kLimit);
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.stderrText.find("cannot write the log file /dev/full: No space left on device"), std::string::npos)
        << run.stderrText;
}

// A change made just before the signal is on disk although the periodic write was not due:
// at 0.1 ms a frame, a second of game time lies thousands of frames away.
TEST(HostileInputTest, TerminalSignalsEndTheRunAsAQuitWithTheLastChangeSaved) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        TempDir dir;
        // The ad shown at frame 21 only says, in the log, that frame 20 is behind.
        WriteFile(dir / "s.json", R"([{"frame": 20, "invoke": "ControlTypeScript.ChooseJoystContr"},
                                      {"frame": 21, "invoke": "ADManager.ShowSimpleAd"}])");
        const auto log = dir / "log.txt";
        const Outcome run = RunBounded(dir,
                                       {"--data-dir", dir.str(), "--scene", "1", "--frame-dt", "0.0001", "--script",
                                        (dir / "s.json").string(), "--log-out", log.string()},
                                       std::chrono::seconds(30), signal,
                                       [&] { return ReadFile(log).find("Showing Ad") != std::string::npos; });
        ASSERT_FALSE(run.hung) << strsignal(signal);
        EXPECT_EQ(run.status, 128 + signal) << strsignal(signal) << "\n" << run.stderrText;
        const auto onDisk = nlohmann::json::parse(ReadFile(dir / "settings.json"), nullptr, false);
        ASSERT_TRUE(onDisk.is_object()) << "nothing was saved";
        EXPECT_EQ(onDisk["ints"]["ContrType"], 1) << strsignal(signal);
        ASSERT_TRUE(run.state.is_object()) << "no state was written";
        EXPECT_EQ(run.state["settings"]["ints"]["ContrType"], 1) << "the state is written as on a quit";
    }
}

// A remote page can answer anything; the log, the terminal and the state document see
// its bytes escaped, and the state document is valid JSON.
TEST(HostileInputTest, APageBodyWithControlBytesAndBrokenUtf8ReachesNoOutputRaw) {
    const std::string body =
        std::string("\x1b[2J\x1b]0;title\x07") + std::string(1, '\0') + "\xff\xfe\xc3(\xc2\x9b" + "end";
    LocalWebServer web([&](httplib::Server& s) {
        s.Get("/switch", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); });
    });
    TempDir dir;
    WriteFile(dir / "config.toml", "remote_page_url = \"" + web.Url("/switch") + "\"\n");
    // However long the answer takes, the run goes on until it is in the log, then quits.
    const Outcome run =
        RunBounded(dir, {"--data-dir", dir.str(), "--scene", "MainMenu", "--log-out", (dir / "log.txt").string()},
                   std::chrono::seconds(30), SIGTERM,
                   [&] { return ReadFile(dir / "log.txt").find("\\xc2\\x9bend") != std::string::npos; });
    ASSERT_FALSE(run.hung);
    ASSERT_EQ(run.status, 128 + SIGTERM) << run.stderrText;
    ASSERT_FALSE(run.state.is_discarded());
    const std::string escaped = "\\x1b[2J\\x1b]0;title\\x07\\x00\\xff\\xfe\\xc3(\\xc2\\x9bend";
    bool logged = false;
    for (const auto& line : run.state["log"]) logged = logged || line.get<std::string>() == escaped;
    EXPECT_TRUE(logged) << run.state["log"].dump(1);
    for (const std::string& out : {run.stderrText, ReadFile(dir / "log.txt")}) {
        EXPECT_NE(out.find(escaped), std::string::npos) << out;
        EXPECT_EQ(out.find('\x1b'), std::string::npos);
        EXPECT_EQ(out.find('\0'), std::string::npos);
        EXPECT_EQ(out.find('\xff'), std::string::npos);
    }
}

}  // namespace
}  // namespace qh::test
