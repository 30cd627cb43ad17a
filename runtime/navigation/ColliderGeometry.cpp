/*
 * Turns scene colliders into triangles for building a navigation mesh. The scene-wide pass hands
 * every component it finds to a per-component step, which drops anything that is not an enabled,
 * solid, stationary collider and then picks a shape routine. Boxes go to the output directly,
 * spheres and capsules share one hull builder, and grounds become a flat rectangle or a height
 * grid. Results are only appended to the caller's NavGeometry, in world space, each carrying its
 * collider's walkable flag.
 */
#include "runtime/navigation/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "runtime/core/Application.h"

namespace wh {

namespace {

// Compares the text of the names, not the pointers. The static_casts in appendColliderGeometry
// rely on this match.
bool isType(const Component& c, const char* name) {
    return std::strcmp(c.typeName(), name) == 0;
}

// Colliders carried by something that moves (a body, a character controller, a
// walking agent: an animal's hit zones, say) must not become holes in the mesh.
bool movesWithCarrier(const GameObject& object) {
    // Starts at the object itself and climbs to the root, so a collider on a child of a moving
    // body is caught too. The carrier counts even while disabled.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (Component* c : t->gameObject().components())
            if (isType(*c, Rigidbody::kTypeName) || isType(*c, CharacterController::kTypeName) ||
                isType(*c, NavMeshAgent::kTypeName))
                return true;
    return false;
}

// Position and rotation only: a ground plane's navigation size is in metres.
Mat4 rigidPlacement(const Transform& t) {
    return glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

// A capsule between world points a and b (equal for a sphere) as a ring-and-cap
// hull; each triangle is turned to face away from the axis.
void addCapsule(Vec3 a, Vec3 b, float r, bool walkableSurface, NavGeometry& out) {
    constexpr int kSides = 8;
    constexpr int kCapRings = 2;
    Vec3 axis = b - a;
    float len = glm::length(axis);
    Vec3 up = len > 1e-5f ? axis / len : kUp;
    Vec3 side = std::abs(up.y) < 0.9f ? glm::normalize(glm::cross(up, kUp)) : kRight;
    Vec3 fwd = glm::cross(side, up);
    // Rings from the bottom pole to the top pole.
    std::vector<std::vector<Vec3>> rings;
    auto ring = [&](Vec3 c, float ringRadius) {
        std::vector<Vec3> pts;
        for (int i = 0; i < kSides; ++i) {
            float ang = float(i) / kSides * 2.0f * float(M_PI);
            pts.push_back(c + ringRadius * (std::cos(ang) * side + std::sin(ang) * fwd));
        }
        rings.push_back(std::move(pts));
    };
    // Lower cap, lowest ring first: k = 2 gives 60 degrees and radius 0.5 r, k = 1 gives 30
    // degrees and about 0.87 r. The order matters because neighbouring rings are stitched together
    // below.
    for (int k = kCapRings; k >= 1; --k) {
        float phi = float(k) / (kCapRings + 1) * 0.5f * float(M_PI);
        ring(a - up * (r * std::sin(phi)), r * std::cos(phi));
    }
    ring(a, r);
    // For a sphere both end rings coincide, and a second one would add a band of zero-area
    // triangles.
    if (len > 1e-5f) ring(b, r);
    for (int k = 1; k <= kCapRings; ++k) {
        float phi = float(k) / (kCapRings + 1) * 0.5f * float(M_PI);
        ring(b + up * (r * std::sin(phi)), r * std::cos(phi));
    }
    Vec3 bottom = a - up * r, top = b + up * r;
    auto tri = [&](Vec3 p, Vec3 q, Vec3 s) {
        Vec3 mid = (p + q + s) / 3.0f;
        // Finds the nearest point on the axis segment, which serves as the inside reference for
        // the facing test. A sphere has no axis length, so its centre is used.
        float t = len > 1e-5f ? std::clamp(glm::dot(mid - a, up), 0.0f, len) : 0.0f;
        Vec3 outward = mid - (a + up * t);
        // Swapping two corners reverses the winding, so callers may pass corners in any order.
        if (glm::dot(glm::cross(q - p, s - p), outward) < 0) std::swap(q, s);
        out.addTriangle(p, q, s, walkableSurface);
    };
    for (int i = 0; i < kSides; ++i) {
        int j = (i + 1) % kSides;
        tri(bottom, rings.front()[i], rings.front()[j]);
        tri(top, rings.back()[i], rings.back()[j]);
        for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
            tri(rings[k][i], rings[k][j], rings[k + 1][j]);
            tri(rings[k][i], rings[k + 1][j], rings[k + 1][i]);
        }
    }
}

void addGround(const GroundCollider& g, bool walkableSurface, NavGeometry& out) {
    const Transform& t = g.transform();
    if (g.kind == GroundCollider::Kind::Plane) {
        Mat4 m = rigidPlacement(t);
        // navigationSize.y is the extent along local z, not a height.
        Vec3 h{g.navigationSize.x * 0.5f, 0, g.navigationSize.y * 0.5f};
        auto at = [&](float sx, float sz) {
            return Vec3(m * Vec4(g.center + Vec3(sx * h.x, 0, sz * h.z), 1.0f));
        };
        // Both triangles are wound so that their normal points along local +y.
        out.addTriangle(at(-1, -1), at(-1, 1), at(1, 1), walkableSurface);
        out.addTriangle(at(-1, -1), at(1, 1), at(1, -1), walkableSurface);
        return;
    }
    // Guards the indexing in at() below. Testing the counts first also keeps a negative one from
    // reaching the unsigned casts.
    if (g.columns < 2 || g.rows < 2 ||
        g.heights.size() != std::size_t(g.columns) * std::size_t(g.rows)) {
        Log::warning(g.gameObject().path() +
                     ": height field has the wrong number of heights; left out of navigation");
        return;
    }
    // Unlike the plane, a height field takes the transform's scale as well.
    Mat4 m = t.localToWorld();
    auto at = [&](int c, int r) {
        // Heights are stored row by row: with 5 columns, column 2 of row 1 is index 7.
        float y = g.heights[std::size_t(r) * std::size_t(g.columns) + std::size_t(c)];
        return Vec3(m * Vec4(g.center + Vec3(float(c) * g.cellSize, y, float(r) * g.cellSize), 1));
    };
    // Cells lie between samples, so 3 by 3 heights give 4 cells and 8 triangles.
    for (int r = 0; r + 1 < g.rows; ++r)
        for (int c = 0; c + 1 < g.columns; ++c) {
            out.addTriangle(at(c, r), at(c, r + 1), at(c + 1, r + 1), walkableSurface);
            out.addTriangle(at(c, r), at(c + 1, r + 1), at(c + 1, r), walkableSurface);
        }
}

}  // namespace

void appendColliderGeometry(const Component& c, NavGeometry& out) {
    bool box = isType(c, BoxCollider::kTypeName), sphere = isType(c, SphereCollider::kTypeName),
         capsule = isType(c, CapsuleCollider::kTypeName),
         ground = isType(c, GroundCollider::kTypeName);
    if (!box && !sphere && !capsule && !ground) return;
    const auto& col = static_cast<const Collider&>(c);
    // The carrier test comes last because it walks the whole parent chain.
    if (!col.isActiveAndEnabled() || col.isTrigger || movesWithCarrier(col.gameObject())) return;
    const Transform& t = col.transform();
    bool walk = col.navigationWalkable;
    if (box) {
        const auto& b = static_cast<const BoxCollider&>(c);
        out.addBox(t.localToWorld(), b.center, b.size, walk);
    } else if (sphere) {
        const auto& s = static_cast<const SphereCollider&>(c);
        Vec3 scale = glm::abs(t.lossyScale());
        // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at
        // scale (1, 2, 1) becomes 1.
        float r = s.radius * std::max({scale.x, scale.y, scale.z});
        Vec3 p = t.transformPoint(s.center);
        addCapsule(p, p, r, walk, out);
    } else if (capsule) {
        const auto& k = static_cast<const CapsuleCollider&>(c);
        int ax = int(k.direction);
        Vec3 scale = glm::abs(t.lossyScale());
        // The radius follows the larger scale of the two axes across the capsule; for ax = 1 those
        // are 2 and 0.
        float r = k.radius * std::max(scale[(ax + 1) % 3], scale[(ax + 2) % 3]);
        // Distance from the centre to each cap's centre: height 2 and radius 0.5 at scale 1 give
        // 0.5. A capsule shorter than its two caps clamps to 0 and becomes a sphere.
        float half = std::max(k.height * 0.5f * scale[ax] - r, 0.0f);
        Vec3 dir{0, 0, 0};
        dir[ax] = 1;
        Vec3 centre = t.transformPoint(k.center);
        Vec3 worldDir = glm::normalize(t.transformDirection(dir));
        addCapsule(centre - worldDir * half, centre + worldDir * half, r, walk, out);
    } else {
        addGround(static_cast<const GroundCollider&>(c), walk, out);
    }
}

// Without a current Application, out is left as it was.
void collectColliderGeometry(NavGeometry& out) {
    Application* app = Application::currentOrNull();
    if (!app) return;
    for (GameObject* o : app->sceneObjects(false))
        for (Component* c : o->components())
            appendColliderGeometry(*c, out);
}

}  // namespace wh
