#include "content/animals/AnimalBodies.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/animals/AnimalTemplates.h"
#include "platform/physics.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

namespace animals = content::animals;

// World box of every drawn part under t (unit primitives: boxes and spheres span ±0.5,
// cylinders and capsules ±1 along y).
Bounds drawn(const Transform& t) {
    Vec3 lo(1e9f), hi(-1e9f);
    for (MeshRenderer* r : t.gameObject().getComponentsInChildren<MeshRenderer>(true)) {
        const float h = r->shape == PrimitiveShape::Cylinder || r->shape == PrimitiveShape::Capsule
                            ? 1.0f
                            : 0.5f;
        const Mat4 m = r->transform().localToWorld();
        for (float x : {-0.5f, 0.5f})
            for (float y : {-h, h})
                for (float z : {-0.5f, 0.5f}) {
                    const Vec3 p(m * Vec4(x, y, z, 1));
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

int countNamed(const Transform& t, const std::string& prefix) {
    int n = 0;
    for (MeshRenderer* r : t.gameObject().getComponentsInChildren<MeshRenderer>(true))
        if (r->gameObject().name().rfind(prefix, 0) == 0) ++n;
    return n;
}

class AnimalBodies : public TestWorld {
protected:
    void SetUp() override { boot(); }
};

TEST_F(AnimalBodies, FourLegsAreJointedAndStandOnTheGround) {
    GameObject& root = CreateObject("Deer");
    const animals::BodyParts b = animals::Quadruped(
        root.transform(), {.length = 1.5f, .depth = 0.7f, .frontLeg = 0.9f, .backLeg = 1.0f});
    ASSERT_EQ(b.upperLegs.size(), 4u);
    ASSERT_EQ(b.lowerLegs.size(), 4u);
    // The torso comes first and the legs right after it, front-left, front-right,
    // back-right, back-left: diagonal legs share a sibling parity, so they swing together.
    const char* names[] = {"LegFrontLeft", "LegFrontRight", "LegBackRight", "LegBackLeft"};
    EXPECT_EQ(b.model->child(0).gameObject().name(), "Torso");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        Transform& hip = b.model->child(i + 1);
        EXPECT_EQ(hip.gameObject().name(), names[i]);
        EXPECT_EQ(hip.siblingIndex() % 2, (i + 1) % 2);
        // The lower leg hangs from a knee below the hip...
        const Transform* knee = b.lowerLegs[std::size_t(i)]->parent();
        ASSERT_NE(knee, nullptr);
        EXPECT_EQ(knee->parent(), &hip);
        EXPECT_NE(knee->gameObject().name().find("Knee"), std::string::npos);
        EXPECT_LT(knee->position().y, hip.position().y - 0.3f);
        // ...and the hoof closes it on the ground.
        EXPECT_NEAR(drawn(hip).min().y, 0.0f, 0.02f);
    }
    // Hind legs stand under the back, front legs under the front.
    EXPECT_GT(b.model->child(1).position().z, 0.4f);
    EXPECT_LT(b.model->child(3).position().z, -0.4f);
}

TEST_F(AnimalBodies, HeadNeckTailAndEarsStandOutOfTheTorsoFromBehind) {
    GameObject& root = CreateObject("Deer");
    const animals::BodyParts b = animals::Quadruped(
        root.transform(), {.neckLength = 0.6f, .neckRise = 50.0f, .tailLength = 0.4f});
    const Bounds torso = drawn(*b.torso);
    // Seen from behind the head rises over the back and the tail hangs behind the rump.
    EXPECT_GT(drawn(*b.skull).max().y, torso.max().y + 0.3f);
    ASSERT_NE(b.tail, nullptr);
    EXPECT_LT(drawn(*b.tail).min().z, torso.min().z - 0.1f);
    EXPECT_EQ(countNamed(*b.head, "Ear"), 2);
    EXPECT_EQ(countNamed(*b.head, "Eye"), 2);
    // No ears, no tail when a plan asks for none.
    GameObject& other = CreateObject("Beast");
    const animals::BodyParts bare =
        animals::Quadruped(other.transform(), {.earLength = 0, .tailLength = 0});
    EXPECT_EQ(bare.tail, nullptr);
    EXPECT_EQ(countNamed(*bare.head, "Ear"), 0);
}

TEST_F(AnimalBodies, PlayerAnimalsCarryTheirOwnMarks) {
    const struct {
        animals::PlayerAnimal kind;
        const char* mark;
        int atLeast;
    } cases[] = {
        {animals::PlayerAnimal::Zebra, "Stripe", 9},
        {animals::PlayerAnimal::Zebra, "LegStripe", 24},
        {animals::PlayerAnimal::Zebra, "Mane", 1},
        {animals::PlayerAnimal::Rhino, "NoseHorn", 1},
        {animals::PlayerAnimal::Buffalo, "Horn", 2},
        {animals::PlayerAnimal::Gazelle, "Horn", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(animals::AnimalName(c.kind)) + " " + c.mark);
        GameObject& t = animals::BuildAnimalTemplate(c.kind);
        EXPECT_GE(countNamed(t.transform(), c.mark), c.atLeast);
    }
    // Only the zebra is striped.
    EXPECT_EQ(countNamed(animals::BuildAnimalTemplate(animals::PlayerAnimal::Buffalo).transform(),
                         "LegStripe"),
              0);
}

TEST_F(AnimalBodies, AntlersBranchAboveTheHead) {
    GameObject& root = CreateObject("Stag");
    const animals::BodyParts b = animals::Quadruped(root.transform(), {});
    animals::Antlers(b, 0.7f, 3, Color{0.9f, 0.85f, 0.7f, 1});
    EXPECT_EQ(countNamed(*b.head, "AntlerBeam"), 2);
    EXPECT_EQ(countNamed(*b.head, "AntlerTine"), 6);
    EXPECT_GT(drawn(*b.head).max().y, drawn(*b.skull).max().y + 0.5f);
    // A request for more tines than a beam carries is held to four a side.
    GameObject& other = CreateObject("Other");
    const animals::BodyParts c = animals::Quadruped(other.transform(), {});
    animals::Antlers(c, 0.7f, 40, Color{0.9f, 0.85f, 0.7f, 1});
    EXPECT_EQ(countNamed(*c.head, "AntlerTine"), 8);
}

}  // namespace
}  // namespace wh::test
