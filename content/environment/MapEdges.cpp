// Design: each side is one object turned to face the map's centre (its local +z points
// outward, x runs along the side), so the four sides share one builder. The collider
// is a single long box per side starting at the wall's inner face; the dressing stands
// on and just in front of it, and big half-buried domes behind it hide where the ground
// ends. A fixed generator places the dressing, so every run draws the same edge.
#include "content/environment/MapEdges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/menu/DisplayModels.h"
#include "platform/physics.h"

namespace wh::content::environment {

namespace {

// Primitives are unit sized (box edge 1, sphere and cylinder 1 across, plane 1 × 1)
// and scaled by their transform.
using menu::Part;

class EdgeDraw {
public:
    explicit EdgeDraw(std::uint64_t seed) : state_(seed) {}
    float next(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * (float(state_ >> 40) / float(1ull << 24));
    }

private:
    std::uint64_t state_;
};

Color shade(Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

enum class Style { Fence, RockWall, Cliffs };

Style styleOf(const TerrainLook& look) {
    if (look.cacti) return Style::Cliffs;
    if (look.cap.a > 0) return Style::RockWall;
    return Style::Fence;
}

// A log fence on the wall's inner face: posts and two rails.
void fence(Transform& side, const TerrainLook& look, float length) {
    const Color wood = shade(look.trunk, 1.15f);
    for (float y : {0.55f, 1.25f})
        Part(side, "FenceRail", PrimitiveShape::Box, {0, y, 0.15f}, {2 * length, 0.16f, 0.12f},
             wood);
    const int posts = int(2 * length / 20.0f);
    for (int i = 0; i <= posts; ++i)
        Part(side, "FencePost", PrimitiveShape::Box,
             {-length + 2 * length * float(i) / float(posts), 0.8f, 0.15f}, {0.26f, 1.6f, 0.26f},
             shade(look.trunk, 0.9f));
}

// Leaning blocks standing along the side, every spacing metres.
void blocks(Transform& side, const TerrainLook& look, float length, float spacing, float minH,
            float maxH, EdgeDraw& draw, bool capped, bool banded) {
    const int count = int(2 * length / spacing);
    for (int i = 0; i <= count; ++i) {
        const float x = -length + 2 * length * float(i) / float(count) + draw.next(-2, 2);
        const float h = draw.next(minH, maxH);
        const Vec3 size{spacing * draw.next(1.1f, 1.5f), h, draw.next(6.0f, 10.0f)};
        GameObject& b = Part(side, "EdgeRock", PrimitiveShape::Box, {x, h * 0.45f, size.z * 0.4f},
                             size, shade(look.rock, draw.next(0.85f, 1.1f)));
        b.transform().setLocalEulerAngles({draw.next(-6, 2), draw.next(-10, 10), draw.next(-5, 5)});
        if (capped && i % 2 == 0)
            Part(b.transform(), "Snow", PrimitiveShape::Box, {0, 0.5f, 0}, {1.02f, 0.08f, 1.02f},
                 look.cap);
        if (banded)
            Part(b.transform(), "Band", PrimitiveShape::Box, {0, draw.next(-0.1f, 0.25f), 0},
                 {1.01f, 0.07f, 1.01f}, shade(look.rock, 1.3f));
    }
}

// Big domes behind the wall, so the world seems to rise into hills where it ends.
// Three wide ones a side: a sphere is the costliest primitive, and at this distance
// the fog softens their outline anyway.
void ridge(Transform& side, const TerrainLook& look, float length, EdgeDraw& draw) {
    const int count = 3;
    // Snow-capped hills are drawn in the snow's colour rather than with a second dome.
    const Color colour = look.cap.a > 0 ? look.cap : look.hill;
    for (int i = 0; i < count; ++i) {
        const float x =
            -length + 2 * length * (float(i) + 0.5f) / float(count) + draw.next(-15, 15);
        const float r = draw.next(0.34f, 0.4f) * length;
        Part(side, "EdgeHill", PrimitiveShape::Sphere, {x, -r * 0.3f, r * 0.7f + 4.0f},
             {2.4f * r, 1.2f * r, 1.4f * r}, shade(colour, draw.next(0.9f, 1.05f)));
    }
}

void buildSide(Transform& root, const char* name, float yaw, const TerrainLook& look,
               float halfSize, std::uint64_t seed) {
    GameObject& side = CreateObject(name, &root);
    Transform& t = side.transform();
    t.setLocalRotation(math::AngleAxis(yaw, kUp));
    t.setLocalPosition(t.localRotation() * Vec3(0, 0, halfSize));
    // The wall reaches past the corners so no gap is left where two sides meet.
    const float length = halfSize + kEdgeThickness;
    GameObject& wall = CreateObject("EdgeCollider", &t);
    wall.setTag(kMapEdgeTag);
    wall.addComponent<BoxCollider>(Vec3(0, kEdgeHeight * 0.5f, kEdgeThickness * 0.5f),
                                   Vec3(2 * length, kEdgeHeight, kEdgeThickness));
    EdgeDraw draw(seed);
    switch (styleOf(look)) {
        case Style::Fence:
            fence(t, look, length);
            // A bank of earth behind the fence fills the wall's height.
            Part(t, "Bank", PrimitiveShape::Box, {0, 1.5f, kEdgeThickness * 0.7f},
                 {2 * length, 3.0f, kEdgeThickness}, shade(look.hill, 0.9f));
            break;
        case Style::RockWall:
            blocks(t, look, length, 14.0f, 7.0f, 12.0f, draw, true, false);
            break;
        case Style::Cliffs:
            blocks(t, look, length, 18.0f, 9.0f, 16.0f, draw, false, true);
            break;
    }
    ridge(t, look, length, draw);
}

}  // namespace

GameObject& buildMapEdges(Transform& parent, const TerrainLook& look, float halfSize) {
    if (!std::isfinite(halfSize) || halfSize < 10.0f || halfSize > 5000.0f) {
        Log::warning("Map edge half size " + std::to_string(halfSize) +
                     " is outside 10..5000 m; using " + std::to_string(int(kEdgeInnerHalfSize)) +
                     " m.");
        halfSize = kEdgeInnerHalfSize;
    }
    GameObject& root = CreateObject("MapEdges", &parent);
    Transform& t = root.transform();
    buildSide(t, "EdgeNorth", 0, look, halfSize, 11);
    buildSide(t, "EdgeEast", 90, look, halfSize, 23);
    buildSide(t, "EdgeSouth", 180, look, halfSize, 37);
    buildSide(t, "EdgeWest", 270, look, halfSize, 41);
    return root;
}

}  // namespace wh::content::environment
