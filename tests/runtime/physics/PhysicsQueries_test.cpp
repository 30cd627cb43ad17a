/*
 * Checks the static Physics queries (single ray, all hits along a ray, sphere overlap) and
 * collider bounds against scenes whose distances can be worked out by hand. The ray tests share a
 * row of boxes along +z, built afresh for each test, and put further objects well off that row or
 * below it. Hits are identified by object name, so names must stay distinct within a scene.
 */
#include "runtime/physics/PhysicsFixture.h"

namespace wh::test {
namespace {

class Raycasts : public PhysicsFixture {
protected:
    // Along +z from the origin: a trigger at 3, an "Ignore Raycast" box at 4, a layer-9
    // wall with its face at 6, a layer-0 wall with its face at 9.5.
    void SetUp() override {
        // The base SetUp boots the app, which has to exist before box() can create objects in it.
        PhysicsFixture::SetUp();
        // Rays meet the near face, not the centre: 3 - 0.1 gives the 2.9 expected below, and 4 -
        // 0.1 gives 3.9 for the next box.
        GameObject& t = box("Trigger", {0, 0, 3}, {2, 2, 0.2f});
        t.getComponent<BoxCollider>()->isTrigger = true;
        box("Ignored", {0, 0, 4}, {2, 2, 0.2f}).setLayer(Physics::kIgnoreRaycastLayer);
        box("Fence", {0, 0, 6.5f}, {2, 2, 1}).setLayer(9);
        box("Wall", {0, 0, 10}, {2, 2, 1});
    }
};

TEST_F(Raycasts, HonoursLayerMaskLengthAndTriggers) {
    // Clearing bit 9 takes the fence out of the ray's way, leaving the wall behind it as the first
    // solid hit.
    const std::uint32_t noFence = Physics::kDefaultRaycastLayers & ~(1u << 9);
    struct Case {
        const char* name;
        std::uint32_t mask;
        float length;
        QueryTriggers triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // Reaches are set 5 cm either side of a face: 9.45 misses the wall at 9.5 and 9.55 hits it.
    // The all-layers case shows that the default mask leaves out the ignored layer, since there
    // that box hides the fence.
    const Case cases[] = {
        {"default layers", Physics::kDefaultRaycastLayers, 100, QueryTriggers::Ignore, "Fence", 6},
        {"fence masked out", noFence, 100, QueryTriggers::Ignore, "Wall", 9.5f},
        {"just short of the wall", noFence, 9.45f, QueryTriggers::Ignore, nullptr, 0},
        {"just reaching the wall", noFence, 9.55f, QueryTriggers::Ignore, "Wall", 9.5f},
        {"just short of the fence", Physics::kDefaultRaycastLayers, 5.95f, QueryTriggers::Ignore,
         nullptr, 0},
        {"all layers", Physics::kAllLayers, 100, QueryTriggers::Ignore, "Ignored", 3.9f},
        {"triggers asked for", Physics::kDefaultRaycastLayers, 100, QueryTriggers::Collide,
         "Trigger", 2.9f},
        {"nothing in the mask", 1u << 20, 100, QueryTriggers::Collide, nullptr, 0},
        {"unbounded", noFence, Physics::kInfinity, QueryTriggers::Ignore, "Wall", 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction is 2 long on purpose: reach and distance must still be in metres. If it
        // scaled the ray, a reach of 5.95 would stretch to 11.9 and hit the fence. The overload
        // without a hit, given a unit direction, must agree.
        bool any = Physics::raycast({0, 0, 0}, {0, 0, 2}, hit, c.length, c.mask, c.triggers);
        EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, c.length, c.mask, c.triggers), any);
        if (!c.expected) {
            EXPECT_FALSE(any);
            continue;
        }
        ASSERT_TRUE(any);
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    }
}

TEST_F(Raycasts, AllHitsSortedByDistance) {
    auto hits =
        Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, QueryTriggers::Collide);
    std::vector<std::string> names;
    for (auto& h : hits)
        names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Ignored", "Fence", "Wall"}));
    for (std::size_t i = 1; i < hits.size(); ++i)
        EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    // A reach of 7 passes faces at 2.9, 3.9 and 6, yet one hit is expected, so the default
    // arguments must drop two of them.
    EXPECT_EQ(Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 7).size(), 1u);
}

TEST_F(Raycasts, SeesMovedAndRemovedColliders) {
    GameObject* wall = Find("Wall");
    ASSERT_NE(wall, nullptr);
    wall->transform().setPosition({0, 0, 8});
    // The step lets physics take up the new position; the wall's near face is then at 8 - 0.5 =
    // 7.5.
    steps(1);
    const std::uint32_t noFence = Physics::kDefaultRaycastLayers & ~(1u << 9);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100, noFence));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // No step follows: a disabled collider must vanish from queries at once.
    wall->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, noFence));
}

TEST_F(Raycasts, HitsGroundPlaneAndHeightField) {
    ground(-1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({20, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.point.y, -1.0f, 1e-3f);
    // Three columns along x (30..32) by two rows along z (0..1); heights rise with the
    // column and jump by 4 on the second row, so a mirrored or transposed grid shows.
    GameObject& hills = CreateObject("Hills");
    hills.transform().setPosition({30, 0, 0});
    // Heights run row by row: 0, 1, 2 along x at z = 0, then 4, 5, 6 at z = 1.
    hills.addComponent<GroundCollider>().setHeightField(3, 2, 1, {0, 1, 2, 4, 5, 6});
    struct Sample {
        float x, z, height;
    };
    // Rays fall 1 mm inside each corner to stay off the border. The slope shifts the height there
    // by at most 0.005, within the 0.01 allowed.
    for (Sample p : {Sample{30.001f, 0.001f, 0}, Sample{31.999f, 0.001f, 2},
                     Sample{30.001f, 0.999f, 4}, Sample{31.999f, 0.999f, 6}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
        ASSERT_TRUE(Physics::raycast({p.x, 10, p.z}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.collider->gameObject().name(), "Hills");
        EXPECT_NEAR(hit.point.y, p.height, 0.01f);
    }
    Bounds b = hills.getComponent<GroundCollider>()->bounds();
    EXPECT_NEAR(b.center.x, 31.0f, 1e-3f);
    EXPECT_NEAR(b.extents.x, 1.0f, 0.05f);
    EXPECT_NEAR(b.center.z, 0.5f, 1e-3f);
    EXPECT_NEAR(b.max().y, 6.0f, 0.05f);
}

// A ground check casts from the middle of the object's own collider: it must see the
// ground beneath, not the shape it starts in.
TEST_F(Raycasts, StartingInsideAColliderSeesPastIt) {
    ground(-10);
    struct Case {
        const char* name;
        void (*make)(GameObject&);
    };
    const Case cases[] = {
        {"box", [](GameObject& o) { o.addComponent<BoxCollider>(); }},
        {"sphere", [](GameObject& o) { o.addComponent<SphereCollider>(); }},
        {"capsule", [](GameObject& o) { o.addComponent<CapsuleCollider>(); }},
        {"controller", [](GameObject& o) { o.addComponent<CharacterController>(); }},
    };
    float x = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = CreateObject(c.name);
        o.transform().setPosition({x, -7, 0});
        c.make(o);
        RaycastHit hit;
        // The ray starts 3 m above the ground at -10, so a distance of 3 proves that the
        // surrounding shape was passed over.
        ASSERT_TRUE(Physics::raycast({x, -7, 0}, {0, -1, 0}, hit, 10));
        EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
        EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
        // Spacing the objects along x keeps each ray clear of the ones made before.
        x += 5;
    }
}

class Overlaps : public PhysicsFixture {};

TEST_F(Overlaps, SphereFindsTouchingCollidersByLayer) {
    box("Near", {1.2f, 0, 0});
    // Its near face is at 2.5, out of reach of every sphere here.
    box("Far", {3, 0, 0});
    box("Other", {0, 1.2f, 0}).setLayer(8);
    GameObject& t = box("Zone", {0, -1.2f, 0});
    t.getComponent<BoxCollider>()->isTrigger = true;
    // The lists are compared in order, so the same colliders returned in another order would fail.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->gameObject().name());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1)), (Names{"Near", "Other"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1, 1u << 8)), (Names{"Other"}));
    EXPECT_EQ(
        names(Physics::overlapSphere({0, 0, 0}, 1, Physics::kAllLayers, QueryTriggers::Collide)),
        (Names{"Near", "Other", "Zone"}));
    // 0.65 m from the centre to Near's face: both sides of the radius.
    EXPECT_TRUE(names(Physics::overlapSphere({0, 0, 0}, 0.6f)).empty());
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 0.75f)), (Names{"Near", "Other"}));
}

TEST_F(Overlaps, BoundsFollowShapeAndTransform) {
    GameObject& o = box("Crate", {2, 3, 4}, {2, 4, 6});
    // Scale applies to the collider's size: x becomes 2 * 2 = 4, giving half extents of 2, 2, 3.
    // Bounds are read without a step, so they must follow the transform directly.
    o.transform().setLocalScale({2, 1, 1});
    Bounds b = o.getComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(glm::distance(b.center, Vec3(2, 3, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(b.extents, Vec3(2, 2, 3)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace wh::test
