/*
 * Checks what the render world hands out for drawing: renderers and lights in the order they were
 * enabled, and render settings that go back to defaults on a restart. The fixture enables plane A
 * before plane B, which fixes the order the draw list test relies on.
 */
#include "runtime/render/RenderWorld.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class DrawLists : public TestWorld {
protected:
    void SetUp() override {
        boot();
        water = Material("Water", Color(0, 0, 1));
        a = &CreateObject("A").addComponent<MeshRenderer>(PrimitiveShape::Plane, water);
        b = &CreateObject("B").addComponent<MeshRenderer>(PrimitiveShape::Plane, water);
    }
    Material water;
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

TEST_F(DrawLists, DrawListHoldsEnabledVisibleRenderersInEnableOrder) {
    auto& line = CreateObject("Line").addComponent<LineRenderer>();
    line.setPositionCount(2);
    line.setPosition(1, {0, 0, 5});
    // With two positions the valid indices are 0 and 1, so this call is refused and logged.
    line.setPosition(2, {0, 0, 9});
    EXPECT_TRUE(log.contains("out of range"));
    // Hidden but still enabled: b is filtered out of the draw list by its flag alone.
    b->visible = false;
    auto list = RenderWorld::get().drawList();
    ASSERT_EQ(list.renderers.size(), 2u);
    EXPECT_EQ(list.renderers[0], a);
    EXPECT_EQ(list.renderers[1], &line);
    a->gameObject().setActive(false);
    list = RenderWorld::get().drawList();
    ASSERT_EQ(list.renderers.size(), 1u);
    EXPECT_EQ(list.renderers[0], &line);
}

TEST_F(DrawLists, LightsAreListedWhileEnabled) {
    auto& sun = CreateObject("Sun").addComponent<Light>();
    auto& lamp = CreateObject("Lamp").addComponent<Light>();
    lamp.type = LightType::Point;
    EXPECT_EQ(RenderWorld::get().lights(), (std::vector<Light*>{&sun, &lamp}));
    sun.setEnabled(false);
    EXPECT_EQ(RenderWorld::get().lights(), (std::vector<Light*>{&lamp}));
}

TEST_F(DrawLists, RenderSettingsStartFreshEachRun) {
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(1, 0, 0);
    RenderSettings::ambientLight = Color(0, 1, 0);
    RenderSettings::skybox = water;
    // The settings are static and would otherwise carry over from one run to the next.
    restart();
    EXPECT_FALSE(RenderSettings::fog.get());
    EXPECT_EQ(RenderSettings::fogColor.get(), Color::gray());
    EXPECT_FALSE(RenderSettings::skybox.get().valid());
    // Only checks that the green is gone; the default itself is not pinned here.
    EXPECT_NE(RenderSettings::ambientLight.get(), Color(0, 1, 0));
}

}  // namespace
}  // namespace wh::test
