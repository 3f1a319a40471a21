#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace qh {

class GameObject;

// Position, rotation and scale relative to the parent, with world-space accessors.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    void SetPositionAndRotation(Vec3 p, Quat q);
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Mat4 localToWorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(Vec3 localEulerDegrees) { SetLocalRotation(localRotation_ * QuatFromEuler(localEulerDegrees)); }
    void LookAt(Vec3 worldTarget);

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view childName) const;  // direct children only
    bool IsChildOf(const Transform& other) const;

    // Bumped whenever this transform or an ancestor is moved by code; physics and
    // rendering compare it to notice changes.
    unsigned version() const;

    // Static things (colliders that nothing is meant to move) are looked at only after one of
    // them, or an ancestor, was touched: a watched transform that moves bumps a counter the
    // physics compares once a step instead of polling every static collider.
    void Watch(int delta);
    static unsigned long watchedMoves() { return s_watchedMoves; }

private:
    friend class GameObject;
    friend class World;
    void Touch() {
        ++version_;
        if (watchers_ > 0) ++s_watchedMoves;
    }
    inline static unsigned long s_watchedMoves = 0;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    unsigned version_ = 0;
    int watchers_ = 0;  // watched transforms at or below this one
};

}  // namespace qh
