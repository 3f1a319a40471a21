/*
 * Runs the ad manager against a local web server and checks how the answer to its web request sets
 * the static flag remoteAdsOff. Each test builds a world with StartManager, spawns the manager and
 * then steps frames until the debug log shows that the answer was handled. The transfer runs in
 * real time while the test drives the frames, so waits are bounded by a clock and not by a frame
 * count. The server's handlers run on another thread, so what they share with a test body is
 * atomic or guarded by a mutex.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ads/AdsFixture.h"
#include "platform/core/ProcessState.h"
#include "web/LocalWebServer.h"

namespace qh::test {
namespace {

class RemoteSwitchTest : public AdsFixture {
protected:
    // The log is cleared for each start, so a line left by an earlier case cannot end the next
    // wait early. The url is put between the quotes unescaped and must not contain a quote itself.
    void StartManager(const std::string& url) {
        ProcessState::ResetAll();
        Debug::Clear();
        MakeWorld("remote_page_url = \"" + url + "\"\n");
    }
    // Frames until `line` is in the log (the routine's last step logs), a bounded while.
    bool FramesUntilLogged(const std::string& line) {
        // A real-time limit, because the answer arrives after some milliseconds and not after some
        // number of frames. On timeout the result is false, so callers have to assert it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            Frames(1);
            if (Logged(line)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

TEST_F(RemoteSwitchTest, OnlyABodyOfExactlyOffSetsTheSwitchAndEmptyOrHtmlBodiesLeaveIt) {
    // The body alone decides: "off" with status 500 still sets the flag, and an HTML page leaves
    // it whether the status is 200 or 404. Where the flag must be written, before is the opposite
    // of after, so a run that did nothing would fail.
    struct Case {
        std::string body;
        int status;
        bool before;
        bool after;
        bool breaks;
    } cases[] = {
        {"off", 200, false, true, false},
        {"Off", 200, true, false, false},
        {"OFF", 200, true, false, false},
        {"off\n", 200, true, false, false},
        {" off", 200, true, false, false},
        {"on", 200, true, false, false},
        {"off", 500, false, true, false},
        {"<!DOCTYPE html><html><body>off</body></html>", 200, true, true, true},
        {"<!DOCTYPE html><html><body>off</body></html>", 200, false, false, true},
        {"<!doctype html><p>Not Found</p>", 404, true, true, true},
        {"<!DocType html>", 200, true, false, false},
        {"", 200, true, true, true},
        {"", 200, false, false, true},
    };
    // Shared with the handler and guarded by m. They are declared before the server, so they are
    // destroyed after it and a late request still finds them.
    std::string body;
    int status = 200;
    std::mutex m;
    LocalWebServer web([&](httplib::Server& s) {
        s.Get("/switch", [&](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(m);
            res.status = status;
            res.set_content(body, "text/plain");
        });
    });
    for (const auto& c : cases) {
        {
            std::lock_guard lock(m);
            body = c.body;
            status = c.status;
        }
        StartManager(web.Url("/switch"));
        ADManager::remoteAdsOff = c.before;
        Spawn();
        // In the breaking cases "Break" is logged after the body, so waiting for the body alone
        // could stop too soon. The extra frame below lets anything the routine does after its last
        // line take effect before the checks.
        const std::string last = c.breaks ? "Break" : c.body;
        ASSERT_TRUE(FramesUntilLogged(last)) << "no answer for '" << c.body << "'";
        Frames(1);
        EXPECT_EQ(ADManager::remoteAdsOff, c.after) << "'" << c.body << "' " << c.status << " from " << c.before;
        EXPECT_TRUE(Logged(c.body)) << "the body is logged";
        EXPECT_EQ(Logged("Break"), c.breaks) << "'" << c.body << "'";
    }
}

TEST_F(RemoteSwitchTest, ANetworkFailureLogsItsErrorAndSwitchesTheInterstitialsOn) {
    // The first address is fetched but nobody listens on its port; the second is turned down for
    // its scheme before any connection.
    struct Case {
        std::string url;
        const char* error;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/switch", "Couldn't connect to server"},
        {"http://192.0.2.7/switch", "only https addresses are fetched"},
    };
    for (const auto& c : cases) {
        StartManager(c.url);
        // Starts as true, so the false checked below can only come from the failure. An empty or
        // HTML body would have left it true.
        ADManager::remoteAdsOff = true;
        Spawn();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool seen = false;
        while (!seen && std::chrono::steady_clock::now() < until) {
            Frames(1);
            for (const auto& line : Debug::Lines()) seen = seen || line.find(c.error) != std::string::npos;
        }
        EXPECT_TRUE(seen) << c.url;
        EXPECT_FALSE(ADManager::remoteAdsOff) << c.url;
        EXPECT_FALSE(Logged("Break"));
    }
}

TEST_F(RemoteSwitchTest, ASlowServerStallsNoFrameAndTheAnswerAppliesWhenItComes) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<bool> answered{false};
    LocalWebServer web([&](httplib::Server& s) {
        s.Get("/switch", [&](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m);
            // Waiting gives up the lock, so the test can take m to set release. The limit of 3 s
            // ends the handler even if release is never set.
            cv.wait_for(lock, std::chrono::seconds(3), [&] { return release; });
            answered = true;
            res.set_content("off", "text/plain");
        });
    });
    StartManager(web.Url("/switch"));
    ADManager* manager = Spawn();
    Frames(120);
    // Had any frame waited for the transfer, the server would have answered by now (3 s).
    EXPECT_FALSE(answered.load()) << "a frame waited for the web request";
    EXPECT_FALSE(ADManager::remoteAdsOff);
    // An interstitial asked for before the answer is shown.
    manager->ShowSimpleAd();
    Frames(2);
    EXPECT_TRUE(primary->player().playing());
    {
        // Set under the lock, so the change cannot fall between the handler's test of release and
        // its going to sleep, where the notify would be lost.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(FramesUntilLogged("off"));
    EXPECT_TRUE(ADManager::remoteAdsOff);
}

TEST_F(RemoteSwitchTest, OnlyTheFirstManagersRequestAnswers) {
    std::atomic<int> served{0};
    LocalWebServer web([&](httplib::Server& s) {
        s.Get("/switch", [&](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.set_content("off", "text/plain");
        });
    });
    StartManager(web.Url("/switch"));
    Spawn();
    EXPECT_EQ(Spawn(), nullptr);
    ASSERT_TRUE(FramesUntilLogged("off"));
    // Gives a second answer time to arrive and be logged; without this the count of 1 would show
    // only which answer came first.
    Frames(30);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Frames(30);
    EXPECT_TRUE(ADManager::remoteAdsOff);
    EXPECT_EQ(std::count(Debug::Lines().begin(), Debug::Lines().end(), "off"), 1)
        << "the removed manager's routine ended with it";
    // The second manager's request may or may not reach the server before it is removed, so one or
    // two are both right.
    EXPECT_LE(served.load(), 2);
}

}  // namespace
}  // namespace qh::test
