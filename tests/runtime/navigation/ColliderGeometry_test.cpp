/*
 * Places colliders in a scene, lets the navigation mesh be baked from them and probes the result
 * with short-reach position queries. The bake comes about in three ways here: by booting or
 * loading a scene, by an explicit rebuild after the colliders are set up, or by the first query
 * when no navigation service exists yet. Colliders changed by hand after boot() therefore need the
 * rebuild before a probe means anything.
 */
#include "runtime/navigation/ColliderGeometry.h"

#include <functional>

#include "NavFixture.h"
#include "platform/physics.h"

namespace wh::test {
namespace {

class NavFromColliders : public NavFixture {
protected:
    /// A 20 m walkable ground plane around centre.
    static void groundAt(Vec3 centre) {
        GameObject& g = CreateObject("Ground");
        g.transform().setPosition(centre);
        auto& ground = g.addComponent<GroundCollider>();
        ground.navigationSize = {20, 20};
        ground.navigationWalkable = true;
    }
    /// A 2 m cube whose top is at height 2, centred over (x, z).
    static BoxCollider& cubeAt(float x, float z, const char* name = "Cube") {
        GameObject& o = CreateObject(name);
        o.transform().setPosition({x, 1, z});
        return o.addComponent<BoxCollider>(Vec3(0), Vec3(2));
    }
    // The reach decides what a probe proves: with the default 0.5 m, a probe at height 2 cannot be
    // answered by ground at height 0.
    static bool meshAt(Vec3 p, float reach = 0.5f) {
        return NavMesh::samplePosition(p, reach).has_value();
    }
};

TEST_F(NavFromColliders, SceneBuildBakesWalkableGroundAndCutsStaticObstacles) {
    boot({scene("Field", [] {
        groundAt({0, 0, 0});
        cubeAt(0, 0, "Rock");
        // The agent brings the navigation service into being with the scene; a scene of ground
        // alone has none after boot, as LateServiceBakesOnFirstQuery shows.
        CreateObject("Walker").addComponent<NavMeshAgent>();
    })});
    NavigationWorld* nav = app().service<NavigationWorld>();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->hasMesh());
    EXPECT_TRUE(meshAt({6, 0, 6}));
    // The rock covers -1 to 1 on both axes, so a 1 m reach from its centre stays within its
    // footprint.
    EXPECT_FALSE(meshAt({0, 0, 0}, 1.0f));
    EXPECT_FALSE(meshAt({0, 2, 0}, 1.0f)) << "a rock not marked walkable has no walkable top";
    // The ground ends at x = 10, and a 3 m reach from 15 gets no nearer than 12.
    EXPECT_FALSE(meshAt({15, 0, 0}, 3.0f)) << "the plane ends at its navigation size";
}

// One variation on the same cube: setUp changes it before the bake, and walkableTop says whether
// its top must then carry mesh.
struct CubeCase {
    const char* label;
    std::function<void(BoxCollider&)> setUp;
    bool walkableTop;
};

TEST_F(NavFromColliders, OnlyStaticWalkableCollidersGiveSurfaces) {
    const CubeCase cases[] = {
        {"walkable", [](BoxCollider& b) { b.navigationWalkable = true; }, true},
        {"not walkable", [](BoxCollider&) {}, false},
        {"walkable trigger",
         [](BoxCollider& b) {
             b.navigationWalkable = true;
             b.isTrigger = true;
         },
         false},
        {"walkable on a body",
         [](BoxCollider& b) {
             b.navigationWalkable = true;
             // Even a kinematic body, which forces do not move, rules the surface out.
             b.gameObject().addComponent<Rigidbody>().isKinematic = true;
         },
         false},
        {"walkable below a body",
         [](BoxCollider& b) {
             b.navigationWalkable = true;
             GameObject& body = CreateObject("Body");
             body.addComponent<Rigidbody>().isKinematic = true;
             // The body sits on the parent here, so the check has to look up the hierarchy and not
             // just at the collider's own object.
             b.transform().setParent(&body.transform());
         },
         false},
        {"walkable on a walking agent",
         [](BoxCollider& b) {
             b.navigationWalkable = true;
             b.gameObject().addComponent<NavMeshAgent>();
         },
         false},
        {"walkable on a character",
         [](BoxCollider& b) {
             b.navigationWalkable = true;
             b.gameObject().addComponent<CharacterController>();
         },
         false},
        {"walkable but disabled",
         [](BoxCollider& b) {
             b.navigationWalkable = true;
             b.setEnabled(false);
         },
         false},
    };
    for (const CubeCase& c : cases) {
        SCOPED_TRACE(c.label);
        boot();
        BoxCollider& cube = cubeAt(30, 30);
        // Widens the cube to 8 x 2 x 8 m with its top still at height 2, leaving plenty of surface
        // once the bake has trimmed the edges by the agent's radius. No ground is placed, so only
        // the top can answer the probe.
        cube.transform().setLocalScale({4, 1, 4});
        c.setUp(cube);
        nav().rebuild(true);
        EXPECT_EQ(meshAt({30, 2, 30}), c.walkableTop);
        // Ends this case's game so that the next boot() starts without its cube. The test
        // framework calls TearDown once more after the last case, so it has to bear a repeated
        // call.
        TearDown();
    }
}

TEST_F(NavFromColliders, SpheresAndCapsulesBlock) {
    boot();
    groundAt({0, 0, 0});
    // Placed by the collider's own centre offset while the post below is placed by its Transform,
    // so both ways of positioning are covered.
    CreateObject("Ball").addComponent<SphereCollider>(Vec3(-5, 1, 0), 1.0f);
    GameObject& post = CreateObject("Post");
    post.transform().setPosition({5, 1, 0});
    post.addComponent<CapsuleCollider>().radius = 1.0f;
    nav().rebuild(true);
    EXPECT_FALSE(meshAt({-5, 0, 0}, 1.0f));
    EXPECT_FALSE(meshAt({5, 0, 0}, 1.0f));
    EXPECT_TRUE(meshAt({0, 0, 0}));
    EXPECT_TRUE(meshAt({-5, 0, 4}));
}

TEST_F(NavFromColliders, HeightFieldFollowsItsHeights) {
    boot();
    GameObject& o = CreateObject("Hills");
    // The field extends from its object's position towards +x and +z rather than around it, so
    // this corner centres the 20 m square on the origin.
    o.transform().setPosition({-10, 0, -10});
    auto& field = o.addComponent<GroundCollider>();
    field.navigationWalkable = true;
    // 21 x 21 samples 1 m apart rising 0.2 m per metre along x.
    std::vector<float> heights;
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c)
            heights.push_back(0.2f * float(c));
    field.setHeightField(21, 21, 1.0f, heights);
    nav().rebuild(true);
    // World x = 5 is 15 m from the field's corner, where the height is 0.2 * 15 = 3. The probe
    // starts at height 10, so the surface lies 7 m below, within its reach.
    auto hit = NavMesh::samplePosition({5, 10, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->position.y, 0.2f * 15, 0.3f);
    EXPECT_NEAR(hit->position.x, 5.0f, 0.01f);
}

TEST_F(NavFromColliders, MismatchedHeightFieldIsLeftOutWithAWarning) {
    boot();
    auto& field = CreateObject("Broken").addComponent<GroundCollider>();
    field.navigationWalkable = true;
    // The fields are filled in directly, without setHeightField, to get a grid of 3 x 3 = 9
    // samples that holds only 3 heights.
    field.kind = GroundCollider::Kind::HeightField;
    field.columns = 3;
    field.rows = 3;
    field.heights = {0, 0, 0};
    NavGeometry g;
    appendColliderGeometry(field, g);
    EXPECT_TRUE(g.empty());
    EXPECT_TRUE(log.contains("wrong number of heights"));
}

TEST_F(NavFromColliders, AdditiveLoadAddsItsGround) {
    // The grounds span x = -10 to 10 and 30 to 50, so neither can answer a probe meant for the
    // other.
    boot({scene("Near", [] { groundAt({0, 0, 0}); }), scene("Far", [] { groundAt({40, 0, 0}); })});
    EXPECT_TRUE(meshAt({0, 0, 0}));
    EXPECT_FALSE(meshAt({40, 0, 0}));
    Scenes::Load("Far", LoadMode::Additive);
    // The load and the bake that follows it have taken effect once this frame has run.
    frames(1);
    EXPECT_TRUE(meshAt({0, 0, 0}));
    EXPECT_TRUE(meshAt({40, 0, 0}));
    Scenes::Load("Far");
    frames(1);
    EXPECT_FALSE(meshAt({0, 0, 0})) << "a replacing load drops the old ground";
    EXPECT_TRUE(meshAt({40, 0, 0}));
}

TEST_F(NavFromColliders, LateServiceBakesOnFirstQuery) {
    boot({scene("Field", [] { groundAt({0, 0, 0}); })});
    // Has to come before any query, since the query below is what creates the service.
    ASSERT_EQ(app().service<NavigationWorld>(), nullptr);
    EXPECT_TRUE(meshAt({3, 0, 3}));
}

TEST_F(NavFromColliders, AgentsKeepWalkingAcrossARebuild) {
    boot({scene("Near",
                [] {
                    groundAt({0, 0, 0});
                }),
          scene("Bridge", [] {
              GameObject& deck = CreateObject("Deck");
              deck.transform().setPosition({15, -0.5f, 0});
              // The deck spans x = 9 to 21 with its top at height 0, so it overlaps the ground's
              // last metre at the same level and the two bake into one surface.
              deck.addComponent<BoxCollider>(Vec3(0), Vec3(12, 1, 4)).navigationWalkable = true;
          })});
    NavMeshAgent& agent = spawnAgent({-5, 0, 0});
    frames(1);
    ASSERT_TRUE(agent.setDestination({5, 0, 0}));
    advance(0.5);
    Scenes::Load("Bridge", LoadMode::Additive);
    frames(1);
    // Checked in mid-walk, right after the mesh was replaced: the agent must still be seated and
    // have a path without being given its destination again.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.hasPath());
    advance(6.0);
    EXPECT_LT(flatDistance(agent.transform().position(), {5, 0, 0}), 0.15f);
    // The deck now joins the ground: the far end of it can be reached.
    EXPECT_TRUE(agent.setDestination({19, 0, 0}));
    advance(8.0);
    EXPECT_LT(flatDistance(agent.transform().position(), {19, 0, 0}), 0.3f);
}

}  // namespace
}  // namespace wh::test
