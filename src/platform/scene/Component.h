#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/scene/Routine.h"

namespace qh {

class GameObject;
class Transform;
class Collider;
struct ControllerColliderHit;

// The hooks a component overrides, found at compile time so that the runtime calls only
// those (an empty frame of many objects stays cheap).
enum Hook : std::uint16_t {
    kHookFixedUpdate = 1 << 0,
    kHookUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
};

// Behaviour attached to a GameObject. Override only the hooks you use; they run in the
// order Awake, OnEnable, Start (before the first Update), then each frame FixedUpdate
// (per physics step), Update, LateUpdate; OnDisable and OnDestroy at the end.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    // The registered type name ("FirstPersonController"), or "" for an unregistered type.
    const char* typeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine's first step now; it ends with this component or its object's deactivation.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls method on this component after `seconds` of scaled time.
    template <class T>
    void Invoke(void (T::*method)(), float seconds);
    template <class T>
    void CancelInvoke(void (T::*method)());
    void CancelInvoke();
    bool IsInvoking() const;

private:
    friend class GameObject;
    friend class World;
    using Thunk = void (*)(Component*, const unsigned char*);
    void InvokeRaw(Thunk thunk, const void* method, std::size_t size, float seconds);
    void CancelInvokeRaw(const void* method, std::size_t size);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran more recently than OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    std::uint16_t hooks_ = 0;
};

template <class T>
constexpr std::uint16_t HooksOf() {
    std::uint16_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    return m;
}

template <class T>
void Component::Invoke(void (T::*method)(), float seconds) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(sizeof method <= 16, "member function pointer too large");
    Thunk thunk = [](Component* c, const unsigned char* raw) {
        void (T::*m)();
        std::memcpy(&m, raw, sizeof m);
        (static_cast<T*>(c)->*m)();
    };
    InvokeRaw(thunk, &method, sizeof method, seconds);
}

template <class T>
void Component::CancelInvoke(void (T::*method)()) {
    CancelInvokeRaw(&method, sizeof method);
}

}  // namespace qh

#include "platform/scene/GameObject.h"

namespace qh {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
}  // namespace qh
