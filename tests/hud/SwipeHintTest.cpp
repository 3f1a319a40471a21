#include "hud/HudFixture.h"

namespace qh::test {
namespace {

TEST_F(HudTest, TheSwipeHintShowsUntilTheThumbFirstTouchesTheSwipeArea) {
    Load();
    Run(3.0f);  // the control set is shown again after the selector's switch
    ASSERT_TRUE(IsVisible("SwipeArea"));
    EXPECT_TRUE(IsVisible("SwipeHint"));
    std::string error;
    ASSERT_TRUE(ApplyInputAction(*world, {{"press", "SwipeArea"}}, error)) << error;
    Frame();
    EXPECT_FALSE(IsVisible("SwipeHint"));
    ASSERT_TRUE(ApplyInputAction(*world, {{"release", "SwipeArea"}}, error)) << error;
    Run(3.0f);
    EXPECT_FALSE(IsVisible("SwipeHint")) << "once used, it stays away";
}

}  // namespace
}  // namespace qh::test
