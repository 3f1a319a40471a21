/*
 * Converts vectors, rotations and poses between the engine's math types and Bullet's.
 */
#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace qh::detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
// Quat's constructor takes w first, btQuaternion's takes it last.
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace qh::detail
