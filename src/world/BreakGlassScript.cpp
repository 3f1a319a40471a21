/*
 * Swaps a whole pane for its broken pieces, once. Creation finds both children and hides the
 * pieces; the first qualifying trigger entry hides the pane, plays the sound and shows the pieces
 * until their timed removal.
 */
#include "world/BreakGlassScript.h"

#include "flow/SettingsKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"

namespace qh {
namespace {
// A missing child is passed on as null, not dereferenced, which leaves the check to the caller.
GameObject* ChildObject(const Transform& t, int index) {
    Transform* child = t.GetChild(index);
    return child ? &child->gameObject() : nullptr;
}
}  // namespace

void BreakGlassScript::Awake() {
    intactGlass = ChildObject(transform(), 0);
    brokenGlass = ChildObject(transform(), 1);
    Require(brokenGlass.get(), "BreakGlassScript.brokenGlass").SetActive(false);
}

void BreakGlassScript::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Pick")) return;
    // The item handling switches gravity off while an item is held, on when it flies.
    if (!Require(other.attachedRigidbody(), "the thrown item's Rigidbody").useGravity || isBroken) return;
    Require(intactGlass.get(), "BreakGlassScript.intactGlass").SetActive(false);
    breakSource = gameObject().AddComponent<AudioSource>();
    // Read at the moment of breaking, so a volume changed during play still counts.
    breakSource->volume = Settings().GetFloat(keys::kVolume);
    breakSource->clip = breakClip;
    breakSource->Play();
    // From here on the guard above turns later items away, so no second source is added and the
    // pieces are not touched again after their removal.
    isBroken = true;
    GameObject& pieces = Require(brokenGlass.get(), "BreakGlassScript.brokenGlass");
    pieces.SetActive(true);
    gameObject().world().Destroy(&pieces, kPiecesLifetime);
}

}  // namespace qh
