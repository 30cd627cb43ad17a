#pragma once
// A 20 m walkable square at y = 0 around the origin, baked from triangles, and
// agents placed on it.
#include <glm/gtx/norm.hpp>

#include "platform/navigation.h"
#include "platform/render.h"
#include "runtime/navigation/NavigationWorld.h"
#include "support/TestWorld.h"

namespace wh::test {

class NavFixture : public TestWorld {
protected:
    /// Boots and bakes the square plus extra.
    void bootPlane(const NavGeometry& extra = {}) {
        boot();
        NavGeometry g;
        g.addFloor(-10, -10, 10, 10, 0, true);
        g.append(extra);
        nav().addGeometry(g);
        nav().rebuild(true);
        ASSERT_TRUE(nav().hasMesh());
    }
    NavigationWorld& nav() { return NavigationWorld::current(); }

    NavMeshAgent& spawnAgent(Vec3 at, const char* name = "Agent") {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(at);
        return o.addComponent<NavMeshAgent>();
    }

    /// The main camera at a world place: the crowd's distance bands are measured from it.
    GameObject& camera(Vec3 at) {
        GameObject& cam = CreateObject("Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        cam.transform().setPosition(at);
        return cam;
    }

    /// Horizontal distance, metres.
    static float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

}  // namespace wh::test
