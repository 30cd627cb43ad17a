/*
 * The directions and colours of two lights must reach the material of a surface. The fixture boots
 * a stage scene with a sun, a moon and a surface, and build() decides which of the lights are
 * handed to the component. Tests then turn or recolour the lights, run a frame and read the
 * surface's own material back. The direction written is the reverse of the light's forward axis,
 * pointing from the surface toward the light, with w at 0.
 */
#include "game/presentation/SynchronizeLights.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

void expectNear(Vec4 got, Vec4 want) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << "component " << i;
}

// Turns a light during onUpdate, before the late step reads it.
class Turner : public Component {
    WH_COMPONENT(Turner)
public:
    Vec3 euler{0, 0, 0};
    void onUpdate() override { transform().setEulerAngles(euler); }
};

class LightSync : public TestWorld {
protected:
    Ref<Light> sun, moon;
    Ref<MeshRenderer> surface;
    Material shared{"Surface"};

    void build(bool withSun, bool withMoon) {
        // The scene's callback runs during boot(), so sun, moon and surface are set when build()
        // returns.
        boot({scene("Stage", [this, withSun, withMoon] {
            GameObject& s = CreateObject("Sun");
            sun = s.addComponent<Light>();
            sun->color = Color{1.0f, 0.9f, 0.8f, 1};
            GameObject& m = CreateObject("Moon");
            moon = m.addComponent<Light>();
            moon->color = Color{0.2f, 0.3f, 0.6f, 1};
            GameObject& o = CreateObject("Surface");
            surface = o.addComponent<MeshRenderer>(PrimitiveShape::Plane, shared);
            auto& sync = o.addComponent<SynchronizeLights>();
            if (withSun) sync.light0 = sun;
            if (withMoon) sync.light1 = moon;
        })});
    }
};

struct DirectionCase {
    Vec3 euler;
    Vec3 towardLight;
};

class LightDirection : public LightSync, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(LightDirection, PointsFromTheSurfaceTowardTheLight) {
    build(true, true);
    sun->transform().setEulerAngles(GetParam().euler);
    moon->transform().setEulerAngles(GetParam().euler + Vec3(0, 180, 0));
    frames(1);
    Material m = surface->material();
    Vec3 t = GetParam().towardLight;
    expectNear(m.getVector("_LightDirection0"), Vec4(t, 0));
    // The moon's extra half turn about y flips x and z and keeps y: for {45, 0, 0} the sun gives
    // (0, 0.707, -0.707) and the moon (0, 0.707, 0.707).
    expectNear(m.getVector("_LightDirection1"), Vec4(-t.x, t.y, -t.z, 0));
    EXPECT_EQ(m.getColor("_MyLightColor0"), sun->color);
    EXPECT_EQ(m.getColor("_MyLightColor1"), moon->color);
}

// An unrotated light shines along +z, giving (0, 0, -1); pitched by 90 it shines straight down,
// giving (0, 1, 0).
INSTANTIATE_TEST_SUITE_P(
    Rotations, LightDirection,
    ::testing::Values(DirectionCase{{0, 0, 0}, {0, 0, -1}}, DirectionCase{{90, 0, 0}, {0, 1, 0}},
                      DirectionCase{{0, 90, 0}, {-1, 0, 0}},
                      DirectionCase{{45, 0, 0}, {0, 0.70710678f, -0.70710678f}}));

TEST_F(LightSync, FollowsLightsTurnedEarlierInTheSameFrame) {
    build(true, false);
    auto& turner = sun->gameObject().addComponent<Turner>();
    turner.euler = {90, 0, 0};
    frames(1);
    expectNear(surface->material().getVector("_LightDirection0"), Vec4(0, 1, 0, 0));
    turner.euler = {0, 90, 0};
    sun->color = Color{0.5f, 0.5f, 0.1f, 1};
    frames(1);
    // Had the light been read before onUpdate, the vector would lag one frame behind and still be
    // (0, 1, 0) here.
    expectNear(surface->material().getVector("_LightDirection0"), Vec4(-1, 0, 0, 0));
    EXPECT_EQ(surface->material().getColor("_MyLightColor0"), sun->color);
}

TEST_F(LightSync, MissingLightsAreSkippedAndTheSharedMaterialIsLeftAlone) {
    build(false, true);
    frames(1);
    Material own = surface->material();
    EXPECT_FALSE(own.hasProperty("_LightDirection0"));
    EXPECT_FALSE(own.hasProperty("_MyLightColor0"));
    EXPECT_TRUE(own.hasProperty("_LightDirection1"));
    // The values go to the renderer's own material, which keeps them out of the shared one.
    EXPECT_FALSE(shared.hasProperty("_LightDirection1"));

    DestroyImmediate(moon->gameObject());
    frames(1);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "a destroyed light is skipped";
}

}  // namespace
}  // namespace wh::test
