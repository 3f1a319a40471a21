/*
 * Checks how ADManager sets itself up and how its requests reach the two simulated ad networks.
 * Each test builds a world, adds a manager with Spawn or through registered scenes, and steps
 * frames, since set-up runs in the manager's first frame and not at creation. The evidence is one
 * call log that takes both the requests to the manager and the calls to either network. Tests note
 * its length and compare what was added later, so an exact list also proves that nothing else was
 * called.
 */
#include "ads/AdsFixture.h"
#include "platform/core/ProcessState.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"

namespace qh::test {
namespace {

using Calls = std::vector<std::string>;

class AdManagerSetupTest : public AdsFixture {};

TEST_F(AdManagerSetupTest, SetUpInitializesBothNetworksInOrderThenShowsTheLoadedBanner) {
    MakeWorld(kIds);
    ADManager* manager = Spawn();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(ADManager::instance, manager);
    EXPECT_TRUE(AllCalls().empty()) << "set-up waits for the manager's first frame";
    Frames(1);
    // Compared as a whole, so order counts as much as content: the primary network is initialized
    // first, and its banner load comes last, after the fallback's set-up.
    const Calls setUp = {
        "primary.initialize 7654321",
        "primary.load Interstitial_Android",
        "primary.load Rewarded_Android",
        "primary.banner_set_position top_center",
        "fallback.set_sdk_key (hidden)",
        "fallback.initialize",
        "fallback.create_banner 3333333333333333",
        "fallback.set_banner_background_color 3333333333333333",
        "fallback.load_interstitial 1111111111111111",
        "fallback.load_rewarded 2222222222222222",
        "primary.banner_load Banner_Android",
    };
    EXPECT_EQ(AllCalls(), setUp);
    EXPECT_TRUE(manager->gameObject().survivesSceneLoad());
    EXPECT_TRUE(fallback->hasSdkKey());
    EXPECT_EQ(fallback->banners().at("3333333333333333").background.a, 0.0f);
    EXPECT_FALSE(fallback->banners().at("3333333333333333").visible) << "created, not shown";

    Frames(2);
    // The banner is shown once its load has been reported, so this call is missing from the first
    // frame's list and is the one addition in the next two.
    EXPECT_EQ(CallsSince(setUp.size()), Calls{"primary.banner_show Banner_Android"});
    EXPECT_TRUE(primary->bannerVisible());
    EXPECT_EQ(primary->bannerPosition(), BannerPosition::TopCenter) << "clear of the thumbs' controls";
    for (const char* line : {"Loading Ad: Interstitial_Android", "Loading Ad: Rewarded_Android",
                             "Primary ads initialization complete.", "Banner loaded"})
        EXPECT_TRUE(Logged(line)) << line;
    for (const auto& line : Debug::Lines())
        EXPECT_EQ(line.find(Config::fallbackSdkKey()), std::string::npos) << "the SDK key reached the log";
}

TEST_F(AdManagerSetupTest, FailedInitializationIsOnlyLoggedAndLoadsStillRunAndFail) {
    // The table goes after kIds because in TOML the keys below a table header belong to that
    // table; ids placed after it would no longer be top-level keys.
    MakeWorld(std::string(kIds) + "[primary_ads]\ninitialize = \"fail\"\n");
    Spawn();
    Frames(2);
    EXPECT_TRUE(Logged("Primary ads initialization failed: InternalError - initialization failed (simulated)"));
    EXPECT_TRUE(Logged("Error loading Ad Unit: Interstitial_Android - NotInitialized - the ads are not initialized"));
    EXPECT_TRUE(Logged("Error loading Ad Unit: Rewarded_Android - NotInitialized - the ads are not initialized"));
    EXPECT_TRUE(Has(AllCalls(), "fallback.load_interstitial 1111111111111111"));
}

TEST_F(AdManagerSetupTest, ASecondManagerRemovesItselfAndLeavesTheFirstAsItWas) {
    MakeWorld(std::string(kIds) + "[primary_ads]\nload = \"fail\"\n[fallback_ads]\nload = \"fail\"\n");
    ADManager* first = Spawn();
    Frames(3);
    // The counters go up when a load fails, not when a retry starts: three frames cover the first
    // failure, while the first retry is still about 2 s away.
    ASSERT_EQ(first->primaryInterRetries, 1);
    ASSERT_EQ(first->fallbackInterRetries, 1);
    const size_t interSubscribers = fallback->interstitialEvents.loaded.subscriberCount();
    const size_t rewardSubscribers = fallback->rewardedEvents.hidden.subscriberCount();
    ASSERT_EQ(interSubscribers, 1u);

    const size_t mark = Mark();
    // Built directly and not with Spawn, which returns only the component; the test needs the
    // object to see that it outlives the removed manager.
    GameObject* second = BuildAdManagerObject(*world);
    EXPECT_EQ(second->GetComponent<ADManager>(), nullptr) << "the copy removes its own component";
    EXPECT_FALSE(second->destroyed()) << "its object stays";
    Frames(3);
    EXPECT_EQ(ADManager::instance, first);
    EXPECT_TRUE(CallsSince(mark).empty()) << "the copy ran no set-up";
    EXPECT_EQ(first->primaryInterRetries, 1);
    EXPECT_EQ(first->primaryRewardRetries, 1);
    EXPECT_EQ(first->fallbackInterRetries, 1);
    EXPECT_EQ(first->fallbackRewardRetries, 1);
    // A handler left behind by the copy would make one network event count twice, so the
    // subscriber numbers must not change.
    EXPECT_EQ(fallback->interstitialEvents.loaded.subscriberCount(), interSubscribers);
    EXPECT_EQ(fallback->rewardedEvents.hidden.subscriberCount(), rewardSubscribers);

    // The first one goes on serving.
    Seconds(2.1);
    // About 2.2 s have passed since the first manager started (6 frames and 2.1 s): enough for the
    // 2 s retry, but not for the next one 4 s later, hence exactly 2.
    EXPECT_TRUE(Has(CallsSince(mark), "primary.load Interstitial_Android"));
    EXPECT_EQ(first->primaryInterRetries, 2);
}

TEST_F(AdManagerSetupTest, TheFirstManagerSurvivesSceneLoadsAndEverySceneHasOne) {
    MakeWorld(kIds);
    ProcessState::ResetAll();
    for (const char* name : {"MainMenu", "Loading", "1"})
        SceneManager::Register(name, [](World& w) { BuildAdManagerObject(w); });
    SceneManager::Attach(*world);
    ASSERT_TRUE(SceneManager::LoadNow(*world, "MainMenu"));
    Frames(2);
    ADManager* first = ADManager::instance;
    ASSERT_NE(first, nullptr);
    // Each scene builds a manager of its own, so every load here creates a duplicate that must
    // remove itself. Ending with MainMenu covers a scene that is entered twice.
    for (const char* next : {"Loading", "1", "MainMenu"}) {
        SceneManager::LoadScene(next);
        Frames(2);
        EXPECT_EQ(SceneManager::activeSceneName(), next);
        EXPECT_EQ(ADManager::instance, first) << next;
        EXPECT_EQ(world->FindComponents<ADManager>().size(), 1u) << next;
        EXPECT_EQ(Count(AllCalls(), "primary.initialize 7654321"), 1) << next;
    }
    ProcessState::ResetAll();
}

TEST_F(AdManagerSetupTest, WithAdsRemovedTheRequestsCallNoNetworkButSetUpStillRuns) {
    MakeWorld(kIds);
    Settings().SetInt("AdsRemoved", 1);
    Spawn();
    Frames(5);
    const auto& setUp = AllCalls();
    for (const char* call : {"primary.initialize 7654321", "fallback.initialize", "primary.load Interstitial_Android",
                             "primary.load Rewarded_Android", "fallback.load_interstitial 1111111111111111",
                             "fallback.load_rewarded 2222222222222222", "primary.banner_show Banner_Android"})
        EXPECT_TRUE(Has(setUp, call)) << call;

    for (const char* request : {"ShowSimpleAd", "ShowRewardedVideo", "ShowBanner", "HideBanner"}) {
        const size_t mark = Mark();
        std::string error;
        ASSERT_TRUE(Registry::Call(*world, std::string("ADManager.") + request, {}, &error)) << error;
        Seconds(1);
        // The manager still records the request, so one line is expected and not an empty list.
        // The second of frames before this would reveal a delayed network call.
        EXPECT_EQ(CallsSince(mark), Calls{std::string("request ") + request}) << request;
    }
    EXPECT_FALSE(primary->player().playing());
    EXPECT_FALSE(fallback->player().playing());
}

TEST_F(AdManagerSetupTest, EachRequestReachesTheNetworksThroughTheRegisteredHandlers) {
    struct Case {
        const char* request;
        Calls calls;
    } cases[] = {
        {"ShowSimpleAd", {"request ShowSimpleAd", "primary.show Interstitial_Android"}},
        {"ShowRewardedVideo", {"request ShowRewardedVideo", "primary.show Rewarded_Android"}},
        {"ShowBanner", {"request ShowBanner", "primary.banner_show Banner_Android"}},
        {"HideBanner", {"request HideBanner", "primary.banner_hide Banner_Android"}},
    };
    for (const auto& c : cases) {
        MakeWorld(kIds);
        ProcessState::ResetAll();
        Spawn();
        Frames(5);
        const size_t mark = Mark();
        std::string error;
        ASSERT_TRUE(Registry::Call(*world, std::string("ADManager.") + c.request, {}, &error)) << error;
        // No frame is stepped after the request, so the network call has to be made within it. The
        // five frames before gave the ads time to load.
        EXPECT_EQ(CallsSince(mark), c.calls) << c.request;
    }
}

}  // namespace
}  // namespace qh::test
