#pragma once
// Inline scenes for the animal brain: animals built from the parts a test needs (an
// animator declaring the driven parameters, a character controller, a navigation
// agent), tagged objects for the target search, a waypoint container and a ground
// baked into a navigation mesh. Every frame is one 0.02 s physics step.
#include <string>
#include <vector>

#include "game/animals/AnimalAIScript.h"
#include "game/animals/AnimalsFixture.h"
#include "game/animals/WaypointsManager.h"
#include "game/hunting/MasterController.h"
#include "platform/navigation.h"
#include "platform/rifle_kit.h"
#include "runtime/navigation/NavigationWorld.h"

namespace wh::test {

/// Counts how often a scene-configured callback list calls it.
class CallCounter : public Component {
    WH_COMPONENT(CallCounter)
public:
    CallCounter() = default;
    int calls = 0;
    void ping() { ++calls; }
};

class AnimalAIFixture : public AnimalsFixture {
protected:
    struct Parts {
        bool animator = true;
        bool controller = false;
        bool agent = false;
    };

    /// An animal standing at position (its object's origin). Its fields may be set until
    /// the next frame, when it starts.
    AnimalAIScript& animal(const std::string& name, Vec3 position, Parts parts) {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(position);
        if (parts.controller) o.addComponent<CharacterController>().center = {0, 1, 0};
        if (parts.agent) o.addComponent<NavMeshAgent>();
        if (parts.animator) o.addComponent<Animator>(aiParameters());
        return o.addComponent<AnimalAIScript>();
    }
    AnimalAIScript& animal(const std::string& name = "Animal", Vec3 position = {0, 0, 0}) {
        return animal(name, position, Parts{});
    }
    static AnimatorController aiParameters() {
        AnimatorController c;
        c.addState("Idle");
        c.addFloat("MoveVelocity");
        c.addInt("State");
        c.addTrigger("Attack");
        c.addTrigger("Hit");
        c.addBool("EatFood");
        return c;
    }
    static Animator& animatorOf(AnimalAIScript& ai) { return *ai.getComponent<Animator>(); }

    /// Runs frames until the animal's 2 s start wait is over; the next step is its first.
    void ready(AnimalAIScript& ai) {
        for (int i = 0; i < 200 && !ai.InitAnimal; ++i)
            step();
        ASSERT_TRUE(ai.InitAnimal);
    }

    GameObject& tagged(const std::string& name, const std::string& tag, Vec3 position) {
        GameObject& o = CreateObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        return o;
    }

    /// A waypoint container with one child per point, in order.
    WaypointsManager& waypoints(const std::vector<Vec3>& points) {
        GameObject& root = CreateObject("Waypoints");
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Built by appending: "P" + to_string trips a false -Wrestrict in GCC 12.
            std::string name = "P";
            name += std::to_string(i);
            GameObject& p = CreateObject(name, &root.transform());
            p.transform().setPosition(points[i]);
        }
        return root.addComponent<WaypointsManager>();
    }

    /// A walkable ground plane (40 m square around the origin) baked into the mesh.
    void bakedGround() {
        GameObject& g = ground();
        GroundCollider& c = *g.getComponent<GroundCollider>();
        c.navigationWalkable = true;
        c.navigationSize = {40, 40};
        NavigationWorld::current().rebuild(true);
        ASSERT_TRUE(NavigationWorld::current().hasMesh());
    }

    /// The level controller, without the shared environment scene.
    MasterController& level(GameObject* player) {
        GameObject& o = CreateObject("Level");
        o.setActive(false);
        MasterController& mc = o.addComponent<MasterController>();
        mc.LoadEnviromentScene = false;
        mc.IsDescriptionIncluded = false;
        if (player) mc.Player = Ref<GameObject>(*player);
        o.setActive(true);
        return mc;
    }

    static float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

}  // namespace wh::test
