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

}  // namespace
}  // namespace wh::test
