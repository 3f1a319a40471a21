/*
 * Defines the scene object, which owns its components, and ObjectRef, a reference that notices
 * when the object is gone. The component queries share one rule: they go through ComponentAs, so a
 * base class or interface matches too, and they skip destroyed components. The Component headers
 * are included below the classes because the templates need the complete type, while Component.h
 * in turn needs GameObject for its own.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Transform.h"

namespace qh {

class Component;
class World;

// A named thing in the scene: a transform, a tag, a layer and components.
class GameObject {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool destroyed() const { return destroyed_; }
    bool survivesSceneLoad() const { return survives_; }

    // Creates the component; Awake and OnEnable run now in a live scene, or with the rest
    // of the scene while it is being built.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Takes ownership; hooks must be the HooksOf mask of the component's real type, as the runtime
    // calls only the per-frame hooks named there.
    Component* AddComponent(std::unique_ptr<Component> component, std::uint16_t hooks);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Tells whether the object is still alive; use it to hold a reference across frames.
    std::weak_ptr<GameObject*> handle() const { return alive_; }

private:
    friend class World;
    friend class Transform;
    void RefreshActiveInHierarchy();
    void ApplyActivation(bool nowActive);

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // Holds this object's address, not the object: a locked handle keeps only the pointer cell
    // alive, and the destructor sets it to null.
    std::shared_ptr<GameObject*> alive_;
    // The object's own switch; it stays true while an inactive parent keeps the object off.
    bool activeSelf_ = true;
    // The effective state: activeSelf_ and the parent's effective state. It is cached, so it must
    // be refreshed when either changes.
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool survives_ = false;
};

// A reference to an object that turns null when the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* o) : ref_(o ? o->handle() : std::weak_ptr<GameObject*>{}) {}  // NOLINT
    GameObject* get() const {
        auto p = ref_.lock();
        // Null as soon as the object is marked destroyed, even if its memory is not freed yet. The
        // result should be checked before using the arrow, which returns the same null.
        return p && *p && !(*p)->destroyed() ? *p : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* operator->() const { return get(); }

private:
    std::weak_ptr<GameObject*> ref_;
};

}  // namespace qh

#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"

namespace qh {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // The mask comes from T at compile time, which is why this overload is the usual way in.
    AddComponent(std::move(c), HooksOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
}

// Depth first, starting with this object: a match in the first child's subtree wins over one on
// the second child. Without includeInactive, an inactive object hides its whole subtree.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Starts with this object, then climbs to the root; inactive objects are searched as well.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* p = &transform_; p; p = p->parent())
        if (T* t = p->gameObject().GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace qh
