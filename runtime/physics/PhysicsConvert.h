/*
 * Copies vectors, rotations and poses component by component, narrowing Bullet's scalars to float
 * on the way back.
 */
#pragma once
// Conversions between the game's glm types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "platform/engine/math.h"

namespace wh::physics {

inline btVector3 toBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform toBt(Vec3 p, Quat q) {
    return btTransform(toBt(q), toBt(p));
}
inline Vec3 toVec(const btVector3& v) {
    return Vec3(float(v.x()), float(v.y()), float(v.z()));
}
inline Quat toQuat(const btQuaternion& q) {
    // Quat takes w first and btQuaternion takes it last.
    return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

}  // namespace wh::physics
