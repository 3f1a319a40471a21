/*
 * Shows one of several figures at a time and glides the camera to it. Keys and handlers only
 * change the current index; Update then works out the shot for that figure and moves the camera
 * part of the way there. Start needs at least one figure and a camera, and throws without them.
 */
#include "flow/CharacterStage.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace qh {
namespace {

constexpr float kDistance = 3.4f;  // metres in front of the figure
constexpr float kEyeHeight = 1.5f;
constexpr float kAimHeight = 0.95f;  // looks at the figure's chest
// At 60 frames per second a frame covers 6 / 60 = 0.1 of the remaining way.
constexpr float kEase = 6.0f;        // per second: the share of the way covered
constexpr const char* kDigitKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// An index out of range or an empty slot throws, so callers always get a usable Animator.
Animator& Figure(const std::vector<Animator*>& figures, int index) {
    if (index < 0 || index >= static_cast<int>(figures.size()))
        throw NullReferenceError("CharacterStage.figures has no figure " + std::to_string(index));
    return Require(figures[static_cast<std::size_t>(index)], "CharacterStage.figures");
}

}  // namespace

void CharacterStage::Start() {
    Vec3 p;
    Quat r;
    Shot(p, r);
    // Jumps straight to the first shot, with no glide. The camera is checked here, and Update
    // relies on that.
    Require(viewCamera, "CharacterStage.viewCamera").SetPositionAndRotation(p, r);
}

void CharacterStage::Update() {
    if (Input::GetKeyDown("right")) NextFigure();
    if (Input::GetKeyDown("left")) PreviousFigure();
    // Digits reach the first nine figures at most; later ones need the arrow keys.
    for (int i = 0; i < static_cast<int>(figures.size()) && i < static_cast<int>(std::size(kDigitKeys)); ++i)
        if (Input::GetKeyDown(kDigitKeys[i])) ShowFigure(i);

    Vec3 p;
    Quat r;
    Shot(p, r);
    // Capped at 1 so that a long frame cannot overshoot: 0.25 s would give 1.5. Unscaled time
    // keeps the glide going while the game's time is slowed or stopped.
    const float t = std::min(1.0f, kEase * Time::unscaledDeltaTime());
    viewCamera->SetPositionAndRotation(glm::mix(viewCamera->position(), p, t),
                                       glm::slerp(viewCamera->rotation(), r, t));
}

void CharacterStage::Shot(Vec3& position, Quat& rotation) const {
    const Transform& figure = Figure(figures, current).transform();
    const Vec3 feet = figure.position();
    // With the feet at the origin and forward (0, 0, 1), the camera stands at (0, 1.5, 3.4) and
    // looks along (0, -0.55, -3.4), back at the figure.
    position = feet + figure.forward() * kDistance + Vec3(0.0f, kEyeHeight, 0.0f);
    rotation = LookRotation(feet + Vec3(0.0f, kAimHeight, 0.0f) - position);
}

void CharacterStage::ShowFigure(int index) {
    // Called only for its checks: a bad index throws before current changes.
    Figure(figures, index);
    current = index;
}

void CharacterStage::NextFigure() { ShowFigure((current + 1) % static_cast<int>(figures.size())); }

void CharacterStage::PreviousFigure() {
    const int n = static_cast<int>(figures.size());
    // Adding n keeps the remainder from going negative: from 0 with three figures, (0 + 3 - 1) % 3
    // is 2.
    ShowFigure((current + n - 1) % n);
}

void CharacterStage::Pickup() { Figure(figures, current).SetTrigger("Pickup"); }

void CharacterStage::Wave() { Figure(figures, current).SetTrigger("Wave"); }

}  // namespace qh
