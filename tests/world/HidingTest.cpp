/*
 * Checks the hiding place under the bed: its camera is off at creation, takes over the whole
 * screen while active and has a clear view of the room. What is on screen is read from a
 * RenderQueue built as for a real frame. What the player could see is worked out by projecting a
 * point into the view and testing the line to it against the bed's boxes.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/scene/Registry.h"
#include "world/HidingCam.h"
#include "world/WorldFixture.h"

namespace qh::test {
namespace {

// Walks the whole subtree, so boxes nested at any depth are found. Other primitives are passed
// over, because the segment test holds only for boxes.
void CollectBoxes(const Transform& t, std::vector<const Transform*>& out) {
    if (const auto* r = t.gameObject().GetComponent<MeshRenderer>(); r && r->primitive == Primitive::Box)
        out.push_back(&t);
    for (const Transform* child : t.children()) CollectBoxes(*child, out);
}

// Whether the segment a→b passes through a box primitive (-0.5..0.5 in its own space).
bool SegmentMeetsBox(const Transform& box, Vec3 a, Vec3 b) {
    // In the box's own space its rotation and scale drop out, leaving a unit cube. Positions along
    // the segment keep their fraction from 0 to 1, so the three axes can be compared.
    const Vec3 p = box.InverseTransformPoint(a), q = box.InverseTransformPoint(b), d = q - p;
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // The segment runs parallel to this pair of faces, and dividing by d would fail. It either
        // lies outside them all the way, or this axis sets no bound.
        if (std::fabs(d[axis]) < 1e-9f) {
            if (std::fabs(p[axis]) > 0.5f) return false;
            continue;
        }
        // The fractions at which the segment crosses the two faces. From -2 to 2 on one axis, d is
        // 4 and they are 0.375 and 0.625. Going the other way they come out reversed, hence the
        // swap.
        float t0 = (-0.5f - p[axis]) / d[axis], t1 = (0.5f - p[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // The segment is inside the box only where all three ranges overlap; once the range is
        // empty, it misses.
        if (enter > leave) return false;
    }
    return true;
}

// SetUp stops at the first missing link from bed to script to camera, so a test body can use
// hiding and view without checking them.
class HidingTest : public WorldTest {
protected:
    void SetUp() override {
        LoadLevel();
        GameObject* bed = world->Find("Bed");
        ASSERT_NE(bed, nullptr);
        hiding = bed->GetComponent<HidingCam>();
        ASSERT_NE(hiding, nullptr);
        ASSERT_NE(hiding->hideCamera, nullptr);
        view = hiding->hideCamera->GetComponent<Camera>();
        ASSERT_NE(view, nullptr);
    }

    // The camera whose picture fills the screen, as the renderer would draw this frame.
    const Camera* DrawnFullScreen() const {
        RenderQueue queue;
        queue.Build(*world, 1280, 720);
        if (queue.passCount() == 0) return nullptr;
        const CameraPass& first = queue.pass(0);
        // Only the first pass counts, and only if it covers the full 1280 by 720; a smaller
        // picture gives null.
        return first.rect == glm::ivec4(0, 0, 1280, 720) ? first.camera : nullptr;
    }

    // Whether a point is in the hiding view's picture with nothing of the bed in front of it.
    bool Seen(Vec3 point) const {
        const Vec3 s = view->WorldToScreenPoint(point);
        // A depth of 0 or less is behind the camera, where the x and y could still fall within the
        // screen.
        if (s.z <= 0.0f || s.x < 0.0f || s.x > 1280.0f || s.y < 0.0f || s.y > 720.0f) return false;
        std::vector<const Transform*> boxes;
        // Only the bed's own boxes are gathered, so walls and other furniture do not count as
        // blocking the view.
        CollectBoxes(hiding->transform(), boxes);
        for (const Transform* box : boxes)
            if (SegmentMeetsBox(*box, view->transform().position(), point)) return false;
        return true;
    }

    HidingCam* hiding = nullptr;
    Camera* view = nullptr;
};

TEST_F(HidingTest, TheHidingViewIsTheBedsFirstChildHiddenAtCreation) {
    EXPECT_EQ(hiding->hideCamera, &hiding->transform().GetChild(0)->gameObject());
    EXPECT_FALSE(hiding->hideCamera->activeSelf());
    EXPECT_TRUE(view->replacesMainView);
    EXPECT_EQ(DrawnFullScreen(), Camera::main(*world));
    EXPECT_TRUE(Camera::main(*world)->gameObject().CompareTag("MainCamera"));
}

// Called by name, as in the door test, with a frame after each call before the picture is checked.
// Camera::main does not change meanwhile: the hiding view replaces what is drawn, not which camera
// is the main one.
TEST_F(HidingTest, ActivatingTheHidingCameraReplacesTheMainViewUntilItIsDeactivated) {
    std::string error;
    ASSERT_TRUE(Registry::Call(*world, "HidingCam.ActivateHideCamera", {}, &error)) << error;
    Frame();
    EXPECT_TRUE(hiding->hideCamera->activeSelf());
    EXPECT_EQ(DrawnFullScreen(), view);
    EXPECT_TRUE(Camera::main(*world)->gameObject().CompareTag("MainCamera")) << "the main camera stays the main camera";

    ASSERT_TRUE(Registry::Call(*world, "HidingCam.DisActivateHideCamera", {}, &error)) << error;
    Frame();
    EXPECT_FALSE(hiding->hideCamera->activeSelf());
    EXPECT_EQ(DrawnFullScreen(), Camera::main(*world));
}

TEST_F(HidingTest, FromUnderTheBedThePlayerSeesSomeoneCrossTheRoomToItsDoorFromHeadToFoot) {
    hiding->ActivateHideCamera();
    Frame();
    // Read after activation and a frame, so it is the position the view is really drawn from.
    const Vec3 eye = view->transform().position();
    EXPECT_LT(eye.y, 0.36f) << "below the bed's frame";
    // The bed stands at (3, 13) and looks east; the room's door is at (9, 11).
    for (const Vec3 spot : {Vec3{6.0f, 0.0f, 12.0f}, Vec3{8.5f, 0.0f, 11.0f}, Vec3{6.5f, 0.0f, 10.0f}}) {
        SCOPED_TRACE(testing::Message() << "someone at " << spot.x << ", " << spot.z);
        EXPECT_TRUE(Seen(spot + Vec3(0.0f, 0.1f, 0.0f))) << "feet";
        EXPECT_TRUE(Seen(spot + Vec3(0.0f, 1.0f, 0.0f))) << "waist";
    }
    EXPECT_TRUE(Seen({8.5f, 1.7f, 11.0f})) << "the head of whoever comes in at the door";
    EXPECT_FALSE(Seen(eye + Vec3(0.0f, 0.5f, 0.0f))) << "the bed itself is above the view";
}

}  // namespace
}  // namespace qh::test
