// Renderers join and leave the draw list by the thousand when animals come and go: the
// list must keep enable order through gaps and the closing of gaps.
#include <string>
#include <vector>

#include "runtime/render/RenderWorld.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class RendererRegistration : public TestWorld {};

TEST_F(RendererRegistration, LeavingInAnyOrderKeepsTheRestInEnableOrder) {
    boot();
    Material stone("Stone", Color(0.5f, 0.5f, 0.5f));
    constexpr int kCount = 300;
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < kCount; ++i) {
        GameObject& o = CreateObject(std::string("R").append(std::to_string(i)));
        o.addComponent<MeshRenderer>(PrimitiveShape::Box, stone);
        objects.emplace_back(o);
    }
    // Two of every three leave, in a scrambled order: disabled, deactivated or destroyed.
    // That is more than half the list, so its gaps are closed on the way.
    for (int k = 0; k < kCount; ++k) {
        const int i = (k * 77) % kCount;
        if (i % 3 == 0) continue;
        GameObject& o = *objects[std::size_t(i)];
        if (i % 3 == 1)
            DestroyImmediate(o);
        else if (i % 2 == 0)
            o.setActive(false);
        else
            o.getComponent<MeshRenderer>()->setEnabled(false);
    }
    std::vector<Renderer*> list = RenderWorld::get().renderers();
    ASSERT_EQ(list.size(), std::size_t(kCount / 3));
    for (std::size_t j = 0; j < list.size(); ++j)
        EXPECT_EQ(list[j]->gameObject().name(), std::string("R").append(std::to_string(3 * j)));
    // Back on: at the end, in the order they came back; enabling twice lists once.
    objects[5]->getComponent<MeshRenderer>()->setEnabled(true);
    objects[2]->setActive(true);
    RenderWorld::get().add(*objects[2]->getComponent<MeshRenderer>());
    list = RenderWorld::get().renderers();
    ASSERT_EQ(list.size(), std::size_t(kCount / 3 + 2));
    EXPECT_EQ(list[list.size() - 2]->gameObject().name(), "R5");
    EXPECT_EQ(list.back()->gameObject().name(), "R2");
    EXPECT_EQ(list.front()->gameObject().name(), "R0");
}

}  // namespace
}  // namespace wh::test
