// The cost of a frame while the remote ad switch request is in flight, against a frame
// after it has been answered. The transfer runs on the web client's thread; the frame only
// polls it, so the two should differ by well under 20 µs.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "ads/ADManager.h"
#include "ads/AdManagerObject.h"
#include "content/wiring/Wiring.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"

namespace qh {
namespace {

// A loopback socket on a free port; listening, it takes connections into its backlog and
// never answers; not listening, connections to it are refused.
struct LoopbackSocket {
    int fd = -1;
    int port = 0;
    explicit LoopbackSocket(bool listening) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
        if (listening) ::listen(fd, 8);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~LoopbackSocket() { ::close(fd); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/switch"; }
};

bool Logged(const char* fragment) {
    for (const auto& line : Debug::Lines())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

struct AdsWorld {
    std::filesystem::path dir;
    std::unique_ptr<World> world;

    explicit AdsWorld(const std::string& remoteUrl) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qh-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        ProcessState::ResetAll();
        Debug::SetEcho(false);
        ProcessState::ResetAll();
        Config::LoadFromString("remote_page_url = \"" + remoteUrl + "\"\n", "bench.toml");
        RegisterAdsTypes();
        world = std::make_unique<World>();
        world->AddService(std::make_unique<SettingsStore>(dir.string()));
        InstallAdsServices(*world, RunOptions{});
        BuildAdManagerObject(*world);
        for (int i = 0; i < 10; ++i) world->Frame(1.0f / 60.0f);  // set-up done, first loads answered
    }
    ~AdsWorld() {
        world.reset();
        ProcessState::ResetAll();
        std::filesystem::remove_all(dir);
    }
};

void BM_FrameAfterTheSwitchAnswered(benchmark::State& state) {
    LoopbackSocket refused(false);
    Debug::Clear();
    AdsWorld w(refused.url());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Logged("Couldn't connect") && std::chrono::steady_clock::now() < until) {
        w.world->Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!Logged("Couldn't connect")) state.SkipWithError("the refused request never finished");
    for (auto _ : state) w.world->Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameAfterTheSwitchAnswered);

void BM_FrameWhileTheSwitchIsInFlight(benchmark::State& state) {
    LoopbackSocket silent(true);
    Debug::Clear();
    AdsWorld w(silent.url());
    for (auto _ : state) w.world->Frame(1.0f / 60.0f);
    // The request gives up after 10 s; frames after that no longer had it in flight.
    if (Logged("timed out") || Logged("Couldn't connect")) state.SkipWithError("the request was no longer in flight");
}
BENCHMARK(BM_FrameWhileTheSwitchIsInFlight);

}  // namespace
}  // namespace qh
