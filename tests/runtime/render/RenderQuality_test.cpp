#include "platform/render.h"

#include <gtest/gtest.h>

namespace wh::test {
namespace {

// Environment builders read the preset's vegetation share; it grows with the preset
// and a level outside 0..4 takes the nearest one.
TEST(RenderQuality, VegetationDensityGrowsWithThePreset) {
    struct Case {
        int level;
        float vegetation;
        int shadowMap;
        float drawDistance;
    };
    const Case cases[] = {
        {0, 0.25f, 0, 300.0f},    {1, 0.45f, 1024, 400.0f},
        {2, 0.65f, 2048, 600.0f}, {3, 0.85f, 2048, 800.0f},
        {4, 1.0f, 4096, 1000.0f}, {-1, 0.25f, 0, 300.0f},
        {5, 1.0f, 4096, 1000.0f}, {-2147483647 - 1, 0.25f, 0, 300.0f},
    };
    for (const Case& c : cases) {
        RenderQuality q = RenderQuality::forLevel(c.level);
        EXPECT_FLOAT_EQ(q.vegetationDensity, c.vegetation) << c.level;
        EXPECT_EQ(q.shadowMapSize, c.shadowMap) << c.level;
        EXPECT_FLOAT_EQ(q.drawDistance, c.drawDistance) << c.level;
        // A graphics card draws every preset's view at the window's own size.
        EXPECT_FLOAT_EQ(q.renderScale, 1.0f) << c.level;
    }
}

}  // namespace
}  // namespace wh::test
