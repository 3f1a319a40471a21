/*
 * Tests what the player sees and can touch while ads are shown. Worlds are made with the UI
 * system, taps go in through Pointers, and results are read from named UI objects, the game
 * button's tap count and the call log. Frames are stepped after each request and tap, so that the
 * UI can follow before it is read.
 */
#include "ads/AdsFixture.h"
#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "platform/input/Pointers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace qh::test {
namespace {

class AdScreenTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The tests rely on these numbers: (640, 360) is the centre, and 720 is the bottom edge.
        Screen::SetSize(1280, 720);
    }
    // A game button over the whole screen, counting the taps that reach it.
    void AddGameButton() {
        GameObject* canvas = world->CreateObject("GameCanvas");
        canvas->AddComponent<Canvas>();
        GameObject* b = world->CreateObject("PlayButton", canvas);
        b->AddComponent<UiRect>()->SetStretched();
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener([this] { ++gameTaps; });
    }
    static Vec2 Centre(const char* name, World& w) {
        const Rect r = Require(w.Find(name), name).GetComponent<UiRect>()->screenRect();
        return r.min() + r.size() * 0.5f;
    }
    void Tap(Vec2 at) {
        // Press and release share one pointer id and arrive before the same frame, so together
        // they form a complete tap.
        Pointers::Down(7, at);
        Pointers::Up(7, at);
        Frames(1);
    }
    // Visible means that Find returns the object; a hidden panel or strip is expected not to be
    // found by name.
    bool Visible(const char* name) const { return world->Find(name) != nullptr; }
    std::string TextOf(const char* name) const { return Require(world->Find(name), name).GetComponent<Text>()->text; }

    int gameTaps = 0;
};

TEST_F(AdScreenTest, APlayingAdCoversTheScreenAndTakesEveryTouchUntilItIsClosed) {
    MakeWorld(std::string(kIds) + "[primary_ads]\nad_seconds = 5\n", true);
    AddGameButton();
    ADManager* m = Spawn();
    Frames(3);
    // This tap proves that the button works; without it, an unchanged count under the ad would
    // prove nothing.
    Tap({640, 360});
    ASSERT_EQ(gameTaps, 1) << "nothing covers the game yet";
    EXPECT_FALSE(Visible("AdPanel"));

    m->ShowSimpleAd();
    Frames(1);
    ASSERT_TRUE(Visible("AdPanel"));
    EXPECT_EQ(TextOf("AdTitle"), "Advertisement");
    EXPECT_EQ(TextOf("AdCountdown"), "Ends in 5");
    EXPECT_EQ(TextOf("AdCloseLabel"), "Close");
    for (Vec2 at : {Vec2{640, 360}, Vec2{5, 5}, Vec2{1275, 715}, Vec2{100, 700}}) Tap(at);
    EXPECT_EQ(gameTaps, 1) << "a touch reached the game through the ad";
    Seconds(2);
    // The ad has run for about 2.1 s (five single frames and 2 s), so some 2.9 s are left. The
    // label shows 3, so the fraction is not simply cut off.
    EXPECT_EQ(TextOf("AdCountdown"), "Ends in 3");

    const size_t mark = Mark();
    Tap(Centre("AdCloseButton", *world));
    Frames(1);
    EXPECT_FALSE(primary->player().playing());
    EXPECT_FALSE(Visible("AdPanel"));
    // Closing starts the load of the next interstitial, and the exact list shows that nothing else
    // was called.
    EXPECT_EQ(CallsSince(mark), std::vector<std::string>{"primary.load Interstitial_Android"});
    Tap({640, 360});
    EXPECT_EQ(gameTaps, 2) << "the game gets touches again";
}

TEST_F(AdScreenTest, ARewardedAdCountsDownTwiceAsLongAndOffersASkip) {
    MakeWorld(std::string(kIds) + "[primary_ads]\nad_seconds = 3\n", true);
    ADManager* m = Spawn();
    Frames(3);
    m->ShowRewardedVideo();
    Frames(1);
    // With ad_seconds at 3 the countdown begins at 6. The skip below comes long before its end, so
    // the ad must not count as completed.
    EXPECT_EQ(TextOf("AdCountdown"), "Reward in 6");
    EXPECT_EQ(TextOf("AdCloseLabel"), "Skip");
    Tap(Centre("AdCloseButton", *world));
    Frames(1);
    EXPECT_FALSE(Visible("AdPanel"));
    EXPECT_FALSE(Logged("Primary rewarded ad completed.")) << "skipped";
}

TEST_F(AdScreenTest, EachNetworksBannerIsAStripAtItsPosition) {
    struct Case {
        const char* config;
        const char* strip;
        const char* hidden;
        bool topCentre;  // the primary's place; the fallback's is bottom-left
    } cases[] = {
        {"", "AdBanner", "AdFallbackBanner", true},
        {"[primary_ads]\nbanner = \"fail\"\n", "AdFallbackBanner", "AdBanner", false},
    };
    for (const auto& c : cases) {
        ProcessState::ResetAll();
        MakeWorld(std::string(kIds) + c.config, true);
        ADManager* m = Spawn();
        Frames(4);
        ASSERT_TRUE(Visible(c.strip)) << c.config;
        EXPECT_FALSE(Visible(c.hidden)) << c.config;
        const Rect r = world->Find(c.strip)->GetComponent<UiRect>()->screenRect();
        // Screen y grows downwards: the top edge is at 0 and the bottom edge at 720.
        if (c.topCentre) {
            EXPECT_NEAR(r.center().x, 640.0f, 0.5f) << "top-centre";
            EXPECT_NEAR(r.min().y, 0.0f, 0.5f) << "top-centre";
        } else {
            EXPECT_NEAR(r.min().x, 0.0f, 0.5f) << "bottom-left";
            EXPECT_NEAR(r.max().y, 720.0f, 0.5f) << "bottom-left";
        }
        EXPECT_GT(r.size().x, r.size().y * 3) << "a strip";
        // The same two requests serve both networks and must act on whichever banner is in use.
        m->HideBanner();
        Frames(1);
        EXPECT_FALSE(Visible(c.strip)) << c.config;
        m->ShowBanner();
        Frames(1);
        EXPECT_TRUE(Visible(c.strip)) << c.config;
    }
}

}  // namespace
}  // namespace qh::test
