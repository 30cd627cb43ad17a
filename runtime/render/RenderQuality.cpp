// The five presets' renderer settings. LOW trades the shadow map for blob shadows and
// draws little far away; each step up buys sharper and longer shadows, a farther view,
// more particles and, at the top, smoothed edges.
#include <algorithm>

#include "platform/engine.h"
#include "platform/render.h"

namespace wh {

RenderQuality RenderQuality::forLevel(int level) {
    static const RenderQuality kPresets[5] = {
        // shadow map, shadow m, filter, draw m, fog m, particles, anti-aliasing,
        // vegetation, render scale
        {0, 40.0f, 1, 300.0f, 300.0f, 0.35f, 0, 0.25f, 1.0f},
        {1024, 50.0f, 1, 400.0f, 400.0f, 0.6f, 0, 0.45f, 1.0f},
        {2048, 80.0f, 1, 600.0f, 600.0f, 0.8f, 0, 0.65f, 1.0f},
        {2048, 110.0f, 2, 800.0f, 800.0f, 1.0f, 2, 0.85f, 1.0f},
        {4096, 150.0f, 3, 1000.0f, 1000.0f, 1.0f, 4, 1.0f, 1.0f},
    };
    return kPresets[std::clamp(level, 0, 4)];
}

RenderQuality RenderQuality::current() {
    return forLevel(Device::qualityLevel());
}

}  // namespace wh
