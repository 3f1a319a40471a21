/*
 * Stores a pose relative to the parent and works out world values by walking up the parent chain
 * on each call, so nothing cached has to be refreshed when an ancestor moves. World setters
 * convert into the parent's space, store local values and call Touch, which raises the version
 * that observers compare. Parent and child links and the watcher counts along the chain must
 * change together, which SetParent takes care of.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace qh {

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}
Vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(Vec3 d) { SetLocalRotation(QuatFromEuler(d)); }

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quat q) {
    // World rotation is parent * local, so the local part is inverse(parent) * q. Normalizing
    // keeps rounding errors from building up into a non-unit quaternion.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Touch();
}

Vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(Vec3 d) { SetRotation(QuatFromEuler(d)); }
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies axis by axis and ignores rotation, so it is exact only while rotated children have no
// unevenly scaled ancestors.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position x = 1, local x = 3
    // gives 7.
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the outermost parent first, then this transform in reverse order: x = 7 from the
    // example above gives (7 - 1) / 2 = 3.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 d = glm::inverse(localRotation_) * (p - localPosition_);
    // A zero scale has no inverse; dividing by 1 keeps infinities and NaN out of the result.
    auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
    return d / Vec3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

void Transform::LookAt(Vec3 target) {
    Vec3 d = target - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation
    // stays.
    if (glm::dot(d, d) > 1e-12f) SetRotation(LookRotation(d));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // no cycles
    // The world pose must be read before the links change, as it is computed through the old
    // parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        // The whole subtree's watcher count leaves every old ancestor here and is added to every
        // new one below.
        for (Transform* p = parent_; p; p = p->parent_) p->watchers_ -= watchers_;
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        for (Transform* p = parent_; p; p = p->parent_) p->watchers_ += watchers_;
    }
    owner_->world().TouchStructure();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
        // World scale 6 under a parent of world scale 2 is stored as 3.
        localScale_ = ws / Vec3(safe(ps.x), safe(ps.y), safe(ps.z));
    }
    Touch();
    owner_->RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

void Transform::Watch(int delta) {
    // Ancestors are counted too, so that moving a parent also reports its watched descendants as
    // moved.
    for (Transform* p = this; p; p = p->parent_) p->watchers_ += delta;
}

// Adding the ancestors' counts makes a parent's move show in its children without visiting them.
unsigned Transform::version() const {
    unsigned v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v += p->version_;
    return v;
}

}  // namespace qh
