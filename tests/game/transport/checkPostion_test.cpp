/*
 * Moves an anchor object and checks after each frame that checkPostion has given the referenced
 * object the same world position and rotation.
 */
#include "game/transport/checkPostion.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Pinning : public TestWorld {};

TEST_F(Pinning, PinsPositionAndRotationEveryFrame) {
    boot();
    GameObject& anchor = CreateObject("Anchor");
    GameObject& parent = CreateObject("Parent");
    // The parent is offset and turned, so copying the anchor's pose into the child's local pose
    // would miss the target.
    parent.transform().setPositionAndRotation({1, 2, 3}, math::AngleAxis(30, kUp));
    GameObject& pinned = CreateObject("Pinned", &parent.transform());
    anchor.addComponent<checkPostion>()._object = Ref<GameObject>(pinned);
    for (int i = 0; i < 5; ++i) {
        // A new pose each round shows that the pinning is repeated.
        anchor.transform().setPositionAndRotation({float(i), 1, -float(i)},
                                                  math::AngleAxis(float(i) * 40, kRight));
        frames(1);
        EXPECT_NEAR(glm::length(pinned.transform().position() - anchor.transform().position()), 0,
                    1e-5f);
        EXPECT_LT(math::Angle(pinned.transform().rotation(), anchor.transform().rotation()), 0.01f);
    }
}

}  // namespace
}  // namespace wh::test
