/*
 * Ties components to their object and spreads activation down the transform tree. SetActive
 * changes the object's own flag, RefreshActiveInHierarchy works out the effective state, and
 * ApplyActivation tells the World about each component.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/World.h"

namespace qh {

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(&world), transform_(*this), alive_(std::make_shared<GameObject*>(this)) {}

// Runs before the members are destroyed, so handles already read null while the components go.
GameObject::~GameObject() { *alive_ = nullptr; }

Component* GameObject::AddComponent(std::unique_ptr<Component> component, std::uint16_t hooks) {
    Component* c = component.get();
    // Owner and hooks must be set before Register, since in a live scene Awake may run at once and
    // use them.
    c->owner_ = this;
    c->hooks_ = hooks;
    components_.push_back(std::move(component));
    world_->Register(c);
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    world_->TouchStructure();
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        // Stored before the hooks run, so they and the children below see the new state.
        activeInHierarchy_ = now;
        ApplyActivation(now);
    }
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::ApplyActivation(bool nowActive) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive)
            world_->Wake(c);
        else
            world_->Deactivate(c);
    }
}

}  // namespace qh
