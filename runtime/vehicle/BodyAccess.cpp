#include "runtime/vehicle/BodyAccess.h"

#include "runtime/physics/PhysicsConvert.h"
#include "runtime/physics/PhysicsWorld.h"

namespace wh::vehicle_detail {

bool centerOfMass(const Rigidbody& rb, Vec3& com) {
    PhysicsWorld* world = PhysicsWorld::find();
    if (!world) return false;
    // Brings a body enabled since the last step into the world (cheap when up to date).
    world->sync();
    // Each compound child carries its collider's state; the one whose body is rb
    // belongs to the Bullet body we want.
    const btCollisionObjectArray& objects = world->world().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btRigidBody* body = btRigidBody::upcast(objects[i]);
        if (!body || !body->getCollisionShape()->isCompound()) continue;
        auto* compound = static_cast<const btCompoundShape*>(body->getCollisionShape());
        if (compound->getNumChildShapes() == 0) continue;
        auto* state = static_cast<const physics_detail::ColliderState*>(
            compound->getChildShape(0)->getUserPointer());
        if (!state || state->body != &rb) continue;
        com = physics::toVec(body->getCenterOfMassPosition());
        return true;
    }
    return false;
}

}  // namespace wh::vehicle_detail
