#include <cmath>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Transforms : public TestWorld {};

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// World placements are cached per transform; every way an ancestor can change
// must show in a descendant read right after it.
TEST_F(Transforms, CachedWorldPlacementFollowsEveryAncestorChange) {
    boot();
    GameObject& root = CreateObject("Root");
    GameObject& mid = CreateObject("Mid", &root.transform());
    GameObject& leaf = CreateObject("Leaf", &mid.transform());
    leaf.transform().setLocalPosition({1, 0, 0});
    expectNear(leaf.transform().position(), {1, 0, 0});

    root.transform().setPosition({0, 5, 0});
    expectNear(leaf.transform().position(), {1, 5, 0});

    mid.transform().rotate(kUp, 90, Space::Self);
    expectNear(leaf.transform().position(), {0, 5, -1});

    root.transform().setLocalScale({2, 2, 2});
    expectNear(leaf.transform().position(), {0, 5, -2});

    GameObject& other = CreateObject("Other");
    other.transform().setPosition({100, 0, 0});
    mid.transform().setParent(&other.transform(), false);
    expectNear(leaf.transform().position(), {100, 0, -1});

    std::uint64_t before = leaf.transform().worldStamp();
    expectNear(leaf.transform().position(), {100, 0, -1});
    EXPECT_EQ(leaf.transform().worldStamp(), before) << "reading changes nothing";
    other.transform().translate({0, 1, 0});
    EXPECT_GT(leaf.transform().worldStamp(), before);
    expectNear(leaf.transform().position(), {100, 1, -1});
}

void expectNear(Quat a, Quat b) {
    // q and -q are one rotation.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

// A read cleans only its own chain; a later change higher up must still reach every
// branch below it, read or not.
TEST_F(Transforms, AChangeReachesBranchesReadAndUnread) {
    boot();
    GameObject& root = CreateObject("Root");
    GameObject& left = CreateObject("Left", &root.transform());
    GameObject& leftLeaf = CreateObject("LeftLeaf", &left.transform());
    GameObject& right = CreateObject("Right", &root.transform());
    left.transform().setLocalPosition({-1, 0, 0});
    leftLeaf.transform().setLocalPosition({0, 0, 2});
    right.transform().setLocalPosition({1, 0, 0});
    expectNear(leftLeaf.transform().position(), {-1, 0, 2});

    // The left branch is fresh and the right one stale; both follow the root.
    root.transform().setPosition({0, 10, 0});
    expectNear(right.transform().position(), {1, 10, 0});
    expectNear(leftLeaf.transform().position(), {-1, 10, 2});

    // Only the middle was read after its own change; the leaf below it follows too.
    left.transform().setLocalPosition({-3, 0, 0});
    expectNear(left.transform().position(), {-3, 10, 0});
    root.transform().rotate(kUp, 180, Space::World);
    expectNear(left.transform().position(), {3, 10, 0});
    expectNear(leftLeaf.transform().position(), {3, 10, -2});
    expectNear(right.transform().position(), {-1, 10, 0});
}

TEST_F(Transforms, WorldRotationAndDirectionsFollowTheParent) {
    boot();
    GameObject& body = CreateObject("Body");
    GameObject& head = CreateObject("Head", &body.transform());
    head.transform().setLocalRotation(math::AngleAxis(90, kUp));
    expectNear(head.transform().forward(), {1, 0, 0});
    body.transform().setRotation(math::AngleAxis(90, kUp));
    expectNear(head.transform().rotation(), math::AngleAxis(180, kUp));
    expectNear(head.transform().forward(), {0, 0, -1});
    body.transform().setRotation(Quat(1, 0, 0, 0));
    expectNear(head.transform().forward(), {1, 0, 0});
    expectNear(head.transform().transformPoint({0, 0, 1}), {1, 0, 0});
}

TEST_F(Transforms, AReparentKeepsOrMovesTheWorldPlacementAsAsked) {
    boot();
    GameObject& a = CreateObject("A");
    GameObject& b = CreateObject("B");
    GameObject& item = CreateObject("Item", &a.transform());
    a.transform().setPosition({5, 0, 0});
    b.transform().setPosition({0, 0, 7});
    b.transform().setRotation(math::AngleAxis(90, kUp));
    item.transform().setLocalPosition({0, 1, 0});
    expectNear(item.transform().position(), {5, 1, 0});

    item.transform().setParent(&b.transform(), true);
    expectNear(item.transform().position(), {5, 1, 0});
    expectNear(item.transform().rotation(), Quat(1, 0, 0, 0));
    b.transform().translate({0, 2, 0}, Space::World);
    expectNear(item.transform().position(), {5, 3, 0});

    // Kept world: under B (at 0,0,7, turned 90 degrees) the item sits at 7,1,5 locally.
    expectNear(item.transform().localPosition(), {7, 1, 5});
    item.transform().setParent(&a.transform(), false);
    expectNear(item.transform().position(), {12, 1, 5});
    item.transform().setParent(nullptr, false);
    expectNear(item.transform().position(), {7, 1, 5});
}

// Activity is no part of a placement: a pose read under an inactive ancestor is still
// right, and still follows that ancestor's moves.
TEST_F(Transforms, PlacementUnderAnInactiveAncestorFollowsItsMoves) {
    boot();
    GameObject& root = CreateObject("Root");
    GameObject& leaf = CreateObject("Leaf", &root.transform());
    leaf.transform().setLocalPosition({0, 0, 1});
    expectNear(leaf.transform().position(), {0, 0, 1});
    root.setActive(false);
    root.transform().setPosition({4, 0, 0});
    expectNear(leaf.transform().position(), {4, 0, 1});
    root.setActive(true);
    root.transform().setPosition({8, 0, 0});
    expectNear(leaf.transform().position(), {8, 0, 1});
}

TEST_F(Transforms, CopyIsPlacedWhereItsSourceIs) {
    boot();
    GameObject& src = CreateObject("Src");
    GameObject& child = CreateObject("Child", &src.transform());
    child.transform().setLocalPosition({0, 0, 3});
    expectNear(child.transform().position(), {0, 0, 3});
    GameObject& copy = Instantiate(src, Vec3(10, 0, 0), Quat(1, 0, 0, 0));
    Transform* copiedChild = copy.transform().find("Child");
    ASSERT_NE(copiedChild, nullptr);
    expectNear(copiedChild->position(), {10, 0, 3});
    expectNear(child.transform().position(), {0, 0, 3});
}

// A change walks down only into parts that hold fresh values: after reads of some chains
// and none of others, every later change above must still reach every part below.
TEST_F(Transforms, ChangesReachPartsBelowPartsThatWereLeftUnread) {
    boot();
    // Root -> Body -> Neck -> Head, and Root -> Tail; each part 1 m along +z of its parent.
    GameObject& root = CreateObject("Root");
    GameObject& body = CreateObject("Body", &root.transform());
    GameObject& neck = CreateObject("Neck", &body.transform());
    GameObject& head = CreateObject("Head", &neck.transform());
    GameObject& tail = CreateObject("Tail", &root.transform());
    for (GameObject* part : {&body, &neck, &head})
        part->transform().setLocalPosition({0, 0, 1});
    tail.transform().setLocalPosition({0, 0, -1});
    expectNear(head.transform().position(), {0, 0, 3});

    // Only the body is read after this move; the head below it was left stale.
    root.transform().setPosition({10, 0, 0});
    expectNear(body.transform().position(), {10, 0, 1});
    root.transform().setPosition({20, 0, 0});
    expectNear(head.transform().position(), {20, 0, 3});
    expectNear(tail.transform().position(), {20, 0, -1});

    // The neck turns and only the body is read; then the root moves twice, unread between.
    neck.transform().setLocalRotation(math::AngleAxis(90, kUp));
    expectNear(body.transform().position(), {20, 0, 1});
    root.transform().setPosition({30, 0, 0});
    root.transform().setPosition({40, 0, 0});
    expectNear(head.transform().position(), {41, 0, 2});
    expectNear(head.transform().forward(), {1, 0, 0});

    // The body moves, then the root turns, with no read between.
    body.transform().setLocalPosition({0, 2, 1});
    root.transform().rotate(kUp, 180, Space::World);
    expectNear(head.transform().position(), {39, 2, -2});
    expectNear(neck.transform().position(), {40, 2, -2});
    expectNear(tail.transform().position(), {40, 0, 1});
}

// A re-parent carries the kept values' staleness with it: a part read under one parent
// follows the moves of the next.
TEST_F(Transforms, APartReadUnderOneParentFollowsTheNext) {
    boot();
    GameObject& a = CreateObject("A");
    GameObject& b = CreateObject("B");
    GameObject& part = CreateObject("Part", &a.transform());
    GameObject& tip = CreateObject("Tip", &part.transform());
    tip.transform().setLocalPosition({0, 1, 0});
    a.transform().setPosition({1, 0, 0});
    b.transform().setPosition({0, 0, 5});
    expectNear(tip.transform().position(), {1, 1, 0});
    part.transform().setParent(&b.transform(), false);
    expectNear(tip.transform().position(), {0, 1, 5});
    a.transform().setPosition({100, 0, 0});
    expectNear(tip.transform().position(), {0, 1, 5});
    b.transform().setPosition({0, 0, 9});
    expectNear(tip.transform().position(), {0, 1, 9});
    b.transform().setLocalScale({2, 2, 2});
    expectNear(tip.transform().position(), {0, 2, 9});
    EXPECT_EQ(tip.transform().localToWorld()[3][3], 1.0f);
}

// Placing a root and a part at once (as the crowd places each animal) gives what the two
// separate calls give, and the parts below follow.
TEST_F(Transforms, PositionAndRotationTogetherPlaceRootsAndParts) {
    boot();
    GameObject& root = CreateObject("Root");
    GameObject& head = CreateObject("Head", &root.transform());
    head.transform().setLocalPosition({0, 0, 1});
    expectNear(head.transform().position(), {0, 0, 1});
    const std::uint64_t before = head.transform().worldStamp();
    // An unnormalised turn is taken as the rotation it stands for.
    root.transform().setPositionAndRotation({5, 0, 0}, Quat(2, 0, 0, 0) * math::AngleAxis(90, kUp));
    EXPECT_GT(head.transform().worldStamp(), before);
    expectNear(root.transform().rotation(), math::AngleAxis(90, kUp));
    expectNear(head.transform().position(), {6, 0, 0});
    expectNear(head.transform().forward(), {1, 0, 0});

    head.transform().setPositionAndRotation({5, 2, 0}, Quat(1, 0, 0, 0));
    expectNear(head.transform().position(), {5, 2, 0});
    expectNear(head.transform().rotation(), Quat(1, 0, 0, 0));
    expectNear(head.transform().localPosition(), {0, 2, 0});
}

}  // namespace
}  // namespace wh::test
