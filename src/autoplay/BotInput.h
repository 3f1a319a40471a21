#pragma once
#include "platform/core/Math.h"
#include "platform/input/VirtualAxis.h"
#include "platform/scene/GameObject.h"

namespace qh {

class UiSystem;

// The bot's hands: everything it does reaches the game where a player's input does. The
// move axes are virtual axes as the on-screen stick feeds them, turning is a finger dragged
// on the look area, and the HUD buttons are pressed through the UI's pointer routing at
// their centres, as a finger would press them.
class BotInput {
public:
    BotInput();
    ~BotInput();

    // Called once a frame before anything else: keeps the axes registered and the state of
    // the look finger.
    void BeginFrame(UiSystem* ui, GameObject* lookArea);
    // Sideways and forward, -1..1, held until changed.
    void SetMove(float horizontal, float forward);
    // One frame of look drag in screen pixels (right and down positive).
    void Look(Vec2 pixels);
    // Press and release at once (a tap); false when the widget is not shown or something
    // else takes a press at its centre.
    bool Tap(GameObject* widget);
    bool Press(GameObject* widget);
    void Release();
    bool pressing() const { return pressed_ != nullptr; }
    const GameObject* pressed() const { return pressed_; }
    // Lets go of everything: axes at rest, fingers lifted.
    void ReleaseAll();
    long events() const { return events_; }

private:
    bool Reaches(GameObject* widget, Vec2& at) const;

    VirtualAxis horizontal_, vertical_;
    UiSystem* ui_ = nullptr;
    GameObject* lookArea_ = nullptr;
    bool lookDown_ = false;
    Vec2 lookStart_{0.0f}, lookAt_{0.0f};
    GameObject* pressed_ = nullptr;
    Vec2 pressedAt_{0.0f};
    long events_ = 0;  // pointer events and axis changes sent
};

}  // namespace qh
