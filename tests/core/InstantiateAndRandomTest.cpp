/*
 * Checks in which order a prefab is built, placed and woken, and which bounds and repeatability
 * the random ranges have. The prefab is a function that creates its objects in the world it is
 * given and returns the root, which Instantiate then moves to the requested pose. The random tests
 * share one global generator, so a repeat needs the same seed and the same order of calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/World.h"

namespace qh {
namespace {

// Sees at Awake whether its sibling in the same template already exists.
struct Part : Component {
    bool sawSibling = false;
    // Needs a parent. The count is 2 only if Awake waits for the whole template, because the
    // sibling is created after this component is added.
    void Awake() override { sawSibling = gameObject().transform().parent()->childCount() == 2; }
};

TEST(InstantiateTest, BuildsTheWholeTemplateThenPlacesItThenWakesIt) {
    ProcessState::ResetAll();
    World world;
    Prefab bottle = [](World& w) {
        GameObject* root = w.CreateObject("Bottle");
        w.CreateObject("Neck", root)->AddComponent<Part>();
        w.CreateObject("Cap", root)->transform().SetLocalPosition({0, 0.3f, 0});
        return root;
    };
    GameObject* a = world.Instantiate(bottle, {1, 2, 3}, QuatFromEuler({0, 90, 0}));
    GameObject* b = world.Instantiate(bottle, {-1, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_NE(a, b);
    EXPECT_TRUE(a->transform().GetChild(0)->gameObject().GetComponent<Part>()->sawSibling);
    EXPECT_NEAR(glm::distance(a->transform().position(), Vec3(1, 2, 3)), 0.0f, 1e-5f);
    // The cap sits 0.3 up the y axis, which a yaw leaves alone, so its world height is 2 + 0.3 =
    // 2.3.
    EXPECT_NEAR(glm::distance(a->transform().GetChild(1)->position(), Vec3(1, 2.3f, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(a->transform().forward(), Vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(b->transform().position(), Vec3(-1, 0, 0)), 0.0f, 1e-5f);
}

TEST(RandomTest, RangesKeepTheirBoundsAndASeedRepeats) {
    Random::InitState(7);
    std::set<int> ints;
    // Both start on the wrong side of the range, so the first draw replaces them.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        ints.insert(Random::Range(0, 3));
        float f = Random::Range(0.25f, 0.5f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2})) << "the upper bound of the integer range is excluded";
    EXPECT_GE(lo, 0.25f);
    EXPECT_LE(hi, 0.5f);
    // An empty integer range returns its bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);

    Random::InitState(42);
    const int first = Random::Range(0, 1000000);
    const float second = Random::Range(0.0f, 1.0f);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), first);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), second);
}

}  // namespace
}  // namespace qh
