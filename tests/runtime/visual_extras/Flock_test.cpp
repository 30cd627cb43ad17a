/*
 * Checks that a flock takes its root's children as members and steers them over time: apart when
 * crowded, back when far from home, and at a bounded speed. Birds are built as children first and
 * the Flock is added last; after one frame the member list is ready to read.
 */
#include <vector>

#include "platform/visual_extras.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Flocking : public TestWorld {
protected:
    Flock& build(int birds, float spacing) {
        GameObject& root = CreateObject("BirdFlock");
        root.transform().setPosition({0, 20, 0});
        // Birds stand in a row along x, so the spacing is also the distance between neighbours.
        for (int i = 0; i < birds; ++i) {
            GameObject& b = CreateObject("Bird" + std::to_string(i), &root.transform());
            b.transform().setLocalPosition({spacing * float(i), 0, 0});
        }
        return root.addComponent<Flock>();
    }
    float closestPair(const Flock& f) {
        // Returned unchanged for fewer than two members. The loops dereference the member refs, so
        // call this only while the members are alive.
        float best = 1e9f;
        for (std::size_t i = 0; i < f.members.size(); ++i)
            for (std::size_t j = i + 1; j < f.members.size(); ++j)
                best = std::min(best, glm::distance(f.members[i]->transform().position(),
                                                    f.members[j]->transform().position()));
        return best;
    }
};

TEST_F(Flocking, ChildrenJoinAndCrowdedBirdsSpreadOut) {
    boot();
    Flock& f = build(5, 0.1f);
    frames(1);
    ASSERT_EQ(f.memberCount(), 5);
    EXPECT_LT(closestPair(f), 0.2f);
    advance(3);
    EXPECT_GT(closestPair(f), 0.5f);
    for (const Ref<GameObject>& m : f.members) {
        float speed = glm::length(f.velocityOf(*m));
        EXPECT_GE(speed, 0.5f * f.speed - 1e-3f);
        EXPECT_LE(speed, 2 * f.speed + 1e-3f);
        // Birds face where they fly.
        EXPECT_NEAR(math::Angle(m->transform().forward(), f.velocityOf(*m)), 0, 1);
    }
}

TEST_F(Flocking, StraysArePulledBackHome) {
    boot();
    Flock& f = build(3, 2);
    f.roamRadius = 5;
    frames(1);
    GameObject& stray = *f.members[0];
    stray.transform().setPosition({60, 20, 0});
    advance(1);
    // Measured after one second of flight, so the 20 m gain below counts from here and not from
    // the 60 m start.
    float before = glm::distance(stray.transform().position(), f.transform().position());
    advance(20);
    float after = glm::distance(stray.transform().position(), f.transform().position());
    EXPECT_LT(after, before - 20);
    EXPECT_LT(after, 30);
}

TEST_F(Flocking, AddRemoveAndDestroyedMembers) {
    boot();
    Flock& f = build(3, 2);
    frames(1);
    GameObject& extra = CreateObject("Crow");
    f.addMember(extra);
    // Adding a member twice counts once: 3 + 1 = 4, and a single removal brings it back to 3.
    f.addMember(extra);
    EXPECT_EQ(f.memberCount(), 4);
    f.removeMember(extra);
    EXPECT_EQ(f.memberCount(), 3);
    Vec3 was = extra.transform().position();
    DestroyImmediate(*f.members[1]);
    frames(10);
    EXPECT_EQ(f.memberCount(), 2);
    // The destroyed bird must leave the list itself, not merely be left out of the count.
    EXPECT_EQ(f.members.size(), 2u);
    EXPECT_EQ(extra.transform().position(), was) << "a removed member is no longer moved";
}

}  // namespace
}  // namespace wh::test
