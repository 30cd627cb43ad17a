// Design: each species is a body of coloured primitives under "Model" plus hit zones
// that are children of the very parts they cover, with unit-sized colliders, so a
// zone always matches its part's drawn size whatever its scale. Legs, arms and the
// neck are pivots at the joint (hip, shoulder, neck base) with the mesh below them:
// the desktop poser turns a pivot about its own origin, which swings the whole limb.
// Legs are added front-left, front-right, back-right, back-left so that alternate
// siblings swing in opposite phase and diagonal legs move together.
#include "content/animals/HuntingSpecies.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/menu/DisplayModels.h"
#include "game/animals/AggressiveAttack.h"
#include "game/animals/AnimalAIScript.h"
#include "game/animals/AnimalAttackDamageScript.h"
#include "game/animals/EnemyDetection.h"
#include "game/hunting/DamageManager.h"
#include "game/hunting/Hit_Body.h"
#include "game/hunting/Hit_Head.h"
#include "game/hunting/TargetStatus.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/visual_extras.h"

namespace wh::content::animals {

namespace {

// clang-format off
constexpr std::array<SpeciesStats, kHuntingSpeciesCount> kSpecies{{
    {.kind = HuntingSpecies::Buffalo,        .animalName = "Buffalo",         .hp = 150, .giveScore = 20, .walkSpeed = 2.0f, .runSpeed = 6.0f,  .attackDistance = 3.0f, .radius = 0.70f, .height = 1.9f, .predator = false},
    {.kind = HuntingSpecies::Cheetah,        .animalName = "Cheetah",         .hp = 80,  .giveScore = 25, .walkSpeed = 3.0f, .runSpeed = 12.0f, .attackDistance = 2.0f, .radius = 0.45f, .height = 1.1f, .predator = true},
    {.kind = HuntingSpecies::Dromedary,      .animalName = "Dromader",        .hp = 130, .giveScore = 15, .walkSpeed = 1.8f, .runSpeed = 5.5f,  .attackDistance = 2.5f, .radius = 0.60f, .height = 2.3f, .predator = false},
    {.kind = HuntingSpecies::Gazelle,        .animalName = "Gazelle",         .hp = 60,  .giveScore = 10, .walkSpeed = 2.5f, .runSpeed = 9.0f,  .attackDistance = 1.5f, .radius = 0.35f, .height = 1.2f, .predator = false},
    {.kind = HuntingSpecies::Giraffe,        .animalName = "Giraffe",         .hp = 170, .giveScore = 20, .walkSpeed = 1.8f, .runSpeed = 6.0f,  .attackDistance = 3.0f, .radius = 0.60f, .height = 4.8f, .predator = false},
    {.kind = HuntingSpecies::Hyena,          .animalName = "Hyena",           .hp = 80,  .giveScore = 20, .walkSpeed = 2.5f, .runSpeed = 8.0f,  .attackDistance = 1.8f, .radius = 0.40f, .height = 1.0f, .predator = true},
    {.kind = HuntingSpecies::Tiger,          .animalName = "Tiger",           .hp = 130, .giveScore = 30, .walkSpeed = 2.5f, .runSpeed = 9.0f,  .attackDistance = 2.5f, .radius = 0.55f, .height = 1.2f, .predator = true},
    {.kind = HuntingSpecies::Gorilla,        .animalName = "Gorilla",         .hp = 140, .giveScore = 25, .walkSpeed = 1.5f, .runSpeed = 5.0f,  .attackDistance = 2.0f, .radius = 0.55f, .height = 1.8f, .predator = false},
    {.kind = HuntingSpecies::Velociraptor,   .animalName = "Velociraptor",    .hp = 90,  .giveScore = 30, .walkSpeed = 3.0f, .runSpeed = 10.0f, .attackDistance = 2.0f, .radius = 0.45f, .height = 1.8f, .predator = true},
    {.kind = HuntingSpecies::Triceratops,    .animalName = "Triceratops",     .hp = 320, .giveScore = 40, .walkSpeed = 1.8f, .runSpeed = 5.0f,  .attackDistance = 4.0f, .radius = 1.20f, .height = 3.0f, .predator = false},
    {.kind = HuntingSpecies::Tyrannosaurus,  .animalName = "TyannosaurusRex", .hp = 500, .giveScore = 50, .walkSpeed = 2.5f, .runSpeed = 7.0f,  .attackDistance = 5.0f, .radius = 1.40f, .height = 4.6f, .predator = true},
    {.kind = HuntingSpecies::VelociraptorSV, .animalName = "Velociraptor_SV", .hp = 110, .giveScore = 35, .walkSpeed = 3.2f, .runSpeed = 11.0f, .attackDistance = 2.2f, .radius = 0.50f, .height = 2.0f, .predator = true},
}};
// clang-format on

constexpr bool rowsInSlotOrder() {
    for (int i = 0; i < kHuntingSpeciesCount; ++i)
        if (int(kSpecies[std::size_t(i)].kind) != i) return false;
    return true;
}
static_assert(rowsInSlotOrder(), "one row per species, in objective-slot order");

// Hit-zone suffixes.
constexpr int kBody = 0, kHead = 1, kFrontLeg = 2, kBackLeg = 3, kRear = 4;
// A leg shot hurts less than a body shot; head zones keep their own default.
constexpr float kLegMult = 0.5f;

// ---------------------------------------------------------------------------------
// Parts and zones

using menu::Part;

// A joint: an empty object the poser turns about its origin.
Transform& pivot(Transform& parent, const char* name, Vec3 at) {
    GameObject& o = CreateObject(name, &parent);
    o.transform().setLocalPosition(at);
    return o.transform();
}

// A part under a scaled part, given in the parent's unit space (position) and in
// metres (size), so markings keep their size on any body.
GameObject& marking(Transform& body, std::string name, PrimitiveShape shape, Vec3 unitPosition,
                    Vec3 size, Color color) {
    const Vec3 s = body.localScale();
    return Part(body, std::move(name), shape, unitPosition,
                {size.x / s.x, size.y / s.y, size.z / s.z}, color);
}

GameObject& zoneObject(Transform& part, const char* name) {
    GameObject& z = CreateObject(name, &part);
    z.setLayer(kHitZoneLayer);
    return z;
}

// A body zone covering the unit box of part between unit z from and to.
void boxZone(Transform& part, const char* name, int suffix, float mult = 1.0f, float zFrom = -0.5f,
             float zTo = 0.5f) {
    GameObject& z = zoneObject(part, name);
    z.addComponent<BoxCollider>(Vec3{0, 0, (zFrom + zTo) * 0.5f}, Vec3{1, 1, zTo - zFrom});
    auto& hit = z.addComponent<Hit_Body>();
    hit.Suffix = suffix;
    hit.DamageMult = mult;
}

void headZone(Transform& head) {
    GameObject& z = zoneObject(head, "HitHead");
    z.addComponent<BoxCollider>(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    z.addComponent<Hit_Head>();
}

// A capsule zone along a unit cylinder part (2 units tall, 1 across).
void limbZone(Transform& limb, const char* name, int suffix, float mult = kLegMult) {
    GameObject& z = zoneObject(limb, name);
    auto& c = z.addComponent<CapsuleCollider>();
    c.radius = 0.5f;
    c.height = 2.0f;
    c.direction = CapsuleAxis::Y;
    auto& hit = z.addComponent<Hit_Body>();
    hit.Suffix = suffix;
    hit.DamageMult = mult;
}

// A limb hanging from a joint: the pivot at the joint, a cylinder of length metres
// below it, and its zone.
Transform& limb(Transform& parent, const char* name, Vec3 joint, float length, float thick,
                Color color, const char* zone, int suffix) {
    Transform& p = pivot(parent, name, joint);
    GameObject& mesh = Part(p, "Limb", PrimitiveShape::Cylinder, {0, -length * 0.5f, 0},
                            {thick, length * 0.5f, thick}, color);
    limbZone(mesh.transform(), zone, suffix);
    return p;
}

// A cylinder from a joint along a direction (unit), e.g. a neck or a tail.
GameObject& strut(Transform& parent, std::string name, Vec3 from, Vec3 dir, float length,
                  float thick, Color color) {
    GameObject& o = Part(parent, std::move(name), PrimitiveShape::Cylinder,
                         from + dir * (length * 0.5f), {thick, length * 0.5f, thick}, color);
    // The cylinder's axis is its y: turn y onto dir.
    o.transform().setLocalRotation(math::FromToRotation(Vec3(0, 1, 0), dir));
    return o;
}

Vec3 along(float degreesUp) {
    const float a = glm::radians(degreesUp);
    return {0, std::sin(a), std::cos(a)};
}

// ---------------------------------------------------------------------------------
// Four-legged bodies

struct Body {
    Transform* model = nullptr;
    Transform* torso = nullptr;
    Transform* neck = nullptr;
    /// The head's joint (unscaled) and its drawn box (scaled to headSize).
    Transform* head = nullptr;
    Transform* skull = nullptr;
    Vec3 headSize{0, 0, 0};
    /// Where the jaws are, in the animal's space.
    Vec3 jaws{0, 0, 0};
};

// The head: a joint with the drawn skull and its zone below it. Horns and frills go on
// the joint, in metres; flat markings on the skull, in its unit space.
void head(Body& b, Transform& neckJoint, Vec3 at, Vec3 size, Color color) {
    b.head = &pivot(neckJoint, "Head", at);
    b.headSize = size;
    b.skull = &Part(*b.head, "Skull", PrimitiveShape::Box, {0, 0, 0}, size, color).transform();
    headZone(*b.skull);
}

struct QuadShape {
    /// Torso box: length (z), depth (y), width (x), metres.
    float length, depth, width;
    /// Hip heights of the front and back legs (a hyena's back slopes), metres.
    float frontLeg, backLeg;
    float legThick;
    /// Neck length, metres, and its rise above the forward direction, degrees.
    float neckLength, neckRise, neckThick;
    /// Head box: width, height, length.
    Vec3 head;
    float tailLength;
    Color coat, belly;
};

Body quadruped(Transform& root, const QuadShape& q) {
    Body b;
    b.model = &CreateObject("Model", &root).transform();
    Transform& m = *b.model;
    const float hipY = (q.frontLeg + q.backLeg) * 0.5f;
    const float slope = std::atan2(q.frontLeg - q.backLeg, q.length);
    const Vec3 torsoAt{0, hipY + q.depth * 0.4f, 0};
    GameObject& torso =
        Part(m, "Torso", PrimitiveShape::Box, torsoAt, {q.width, q.depth, q.length}, q.coat);
    torso.transform().setLocalRotation(math::AngleAxis(-glm::degrees(slope), Vec3(1, 0, 0)));
    b.torso = &torso.transform();
    boxZone(*b.torso, "HitBody", kBody, 1.0f, -0.1f, 0.5f);
    boxZone(*b.torso, "HitRear", kRear, 1.0f, -0.5f, -0.1f);
    marking(*b.torso, "Belly", PrimitiveShape::Box, {0, -0.5f, 0},
            {q.width * 0.8f, 0.05f, q.length * 0.8f}, q.belly);

    const float x = q.width * 0.5f - q.legThick * 0.6f;
    const float zf = q.length * 0.5f - q.legThick * 0.8f;
    const float zb = -zf;
    // Front-left, front-right, back-right, back-left: see the design note.
    limb(m, "LegFrontLeft", {-x, q.frontLeg, zf}, q.frontLeg, q.legThick, q.coat, "HitLegFrontLeft",
         kFrontLeg);
    limb(m, "LegFrontRight", {x, q.frontLeg, zf}, q.frontLeg, q.legThick, q.coat,
         "HitLegFrontRight", kFrontLeg);
    limb(m, "LegBackRight", {x, q.backLeg, zb}, q.backLeg, q.legThick, q.coat, "HitLegBackRight",
         kBackLeg);
    limb(m, "LegBackLeft", {-x, q.backLeg, zb}, q.backLeg, q.legThick, q.coat, "HitLegBackLeft",
         kBackLeg);

    // The neck leaves the torso's front top; the head sits at its end, looking ahead.
    const float frontTop = torsoAt.y + std::sin(slope) * q.length * 0.5f + q.depth * 0.3f;
    const Vec3 neckBase{0, frontTop, q.length * 0.5f - q.neckThick * 0.5f};
    b.neck = &pivot(m, "Neck", neckBase);
    const Vec3 dir = along(q.neckRise);
    if (q.neckLength > 0) {
        GameObject& throat =
            strut(*b.neck, "Throat", {0, 0, 0}, dir, q.neckLength, q.neckThick, q.coat);
        if (q.neckLength > 0.6f) limbZone(throat.transform(), "HitNeck", kBody, 1.0f);
    }
    const Vec3 headAt = dir * q.neckLength + Vec3{0, 0, q.head.z * 0.3f};
    head(b, *b.neck, headAt, q.head, q.coat);
    b.jaws = neckBase + headAt + Vec3{0, -q.head.y * 0.2f, q.head.z * 0.5f + 0.1f};

    if (q.tailLength > 0) {
        const Vec3 tailBase{0, torsoAt.y - std::sin(slope) * q.length * 0.5f + q.depth * 0.3f,
                            -q.length * 0.5f};
        strut(m, "Tail", tailBase, glm::normalize(Vec3{0, -1.0f, -0.6f}), q.tailLength, 0.07f,
              q.coat);
    }
    return b;
}

// A pair of horns on the head joint: unitBase in the skull's unit space (x mirrored
// for the right horn), dir pointing out of the left side, length and thickness metres.
void hornPair(const Body& b, const char* name, Vec3 unitBase, Vec3 dir, float length, float thick,
              Color color) {
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 base = Vec3{unitBase.x * side, unitBase.y, unitBase.z} * b.headSize;
        strut(*b.head, std::string(name) + (side < 0 ? "Left" : "Right"), base,
              glm::normalize(Vec3{dir.x * side, dir.y, dir.z}), length, thick, color);
    }
}

// ---------------------------------------------------------------------------------
// Two-legged bodies

struct BipedShape {
    /// Hip height (leg length) and thickness, metres.
    float hip, legThick;
    /// Torso box: length (z), depth (y), width (x), metres; pitched nose-up by degrees.
    float length, depth, width, pitch;
    float neckLength, neckRise, neckThick;
    Vec3 head;
    /// Tail length and thickness at its base, metres.
    float tailLength, tailThick;
    /// Arm length and thickness, metres.
    float arm, armThick;
    Color skin, belly;
};

Body biped(Transform& root, const BipedShape& s) {
    Body b;
    b.model = &CreateObject("Model", &root).transform();
    Transform& m = *b.model;
    const float pitch = glm::radians(s.pitch);
    const Vec3 torsoAt{0, s.hip + s.depth * 0.3f, 0};
    GameObject& torso =
        Part(m, "Torso", PrimitiveShape::Box, torsoAt, {s.width, s.depth, s.length}, s.skin);
    torso.transform().setLocalRotation(math::AngleAxis(-s.pitch, Vec3(1, 0, 0)));
    b.torso = &torso.transform();
    boxZone(*b.torso, "HitBody", kBody, 1.0f, -0.2f, 0.5f);
    boxZone(*b.torso, "HitRear", kRear, 1.0f, -0.5f, -0.2f);
    marking(*b.torso, "Belly", PrimitiveShape::Box, {0, -0.5f, 0.1f},
            {s.width * 0.8f, 0.05f, s.length * 0.7f}, s.belly);

    const float x = s.width * 0.5f - s.legThick * 0.3f;
    limb(m, "LegLeft", {-x, s.hip, -s.length * 0.1f}, s.hip, s.legThick, s.skin, "HitLegLeft",
         kBackLeg);
    limb(m, "LegRight", {x, s.hip, -s.length * 0.1f}, s.hip, s.legThick, s.skin, "HitLegRight",
         kBackLeg);

    const float frontY = torsoAt.y + std::sin(pitch) * s.length * 0.5f;
    const float frontZ = std::cos(pitch) * s.length * 0.5f;
    if (s.arm > 0) {
        const float ax = s.width * 0.5f;
        limb(m, "ArmLeft", {-ax, frontY - s.depth * 0.2f, frontZ - s.armThick}, s.arm, s.armThick,
             s.skin, "HitArmLeft", kFrontLeg);
        limb(m, "ArmRight", {ax, frontY - s.depth * 0.2f, frontZ - s.armThick}, s.arm, s.armThick,
             s.skin, "HitArmRight", kFrontLeg);
    }

    const Vec3 neckBase{0, frontY + s.depth * 0.2f, frontZ - s.neckThick * 0.3f};
    b.neck = &pivot(m, "Neck", neckBase);
    const Vec3 dir = along(s.neckRise);
    if (s.neckLength > 0)
        strut(*b.neck, "Throat", {0, 0, 0}, dir, s.neckLength, s.neckThick, s.skin);
    const Vec3 headAt = dir * s.neckLength + Vec3{0, 0, s.head.z * 0.35f};
    head(b, *b.neck, headAt, s.head, s.skin);
    b.jaws = neckBase + headAt + Vec3{0, -s.head.y * 0.25f, s.head.z * 0.5f + 0.1f};

    // The tail balances the head: two tapering boxes straight back, the base a rear zone.
    const float backY = torsoAt.y - std::sin(pitch) * s.length * 0.5f;
    const float backZ = -std::cos(pitch) * s.length * 0.5f;
    GameObject& tail =
        Part(m, "Tail", PrimitiveShape::Box, {0, backY, backZ - s.tailLength * 0.25f},
             {s.tailThick, s.tailThick, s.tailLength * 0.5f}, s.skin);
    boxZone(tail.transform(), "HitTail", kRear);
    Part(m, "TailTip", PrimitiveShape::Box,
         {0, backY - s.tailThick * 0.2f, backZ - s.tailLength * 0.72f},
         {s.tailThick * 0.45f, s.tailThick * 0.45f, s.tailLength * 0.45f}, s.skin);
    return b;
}

// Dark bands round a torso (unit space), evenly from zFrom to zTo.
void bands(Transform& torso, int count, float zFrom, float zTo, float thick, Color color) {
    for (int i = 0; i < count; ++i) {
        const float z = count == 1 ? zFrom : zFrom + (zTo - zFrom) * float(i) / float(count - 1);
        Part(torso, "Stripe" + std::to_string(i), PrimitiveShape::Box, {0, 0.06f, z},
             {1.04f, 0.9f, thick / torso.localScale().z}, color);
    }
}

// Round spots over the sides and back of a part (unit space), in a fixed pattern.
void spots(Transform& part, int count, float size, Color color, const char* prefix = "Spot") {
    for (int i = 0; i < count; ++i) {
        const float side = i % 3 == 0 ? -0.5f : (i % 3 == 1 ? 0.5f : 0.0f);
        const float y = i % 3 == 2 ? 0.5f : 0.05f + 0.3f * float((i / 3) % 2) - 0.15f;
        const float z = -0.4f + 0.8f * float((i * 7) % count) / float(std::max(count - 1, 1));
        marking(part, prefix + std::to_string(i), PrimitiveShape::Sphere, {side, y, z},
                {size, size * 0.8f, size}, color);
    }
}

// ---------------------------------------------------------------------------------
// The species

Body buffalo(Transform& root) {
    const Color coat{0.16f, 0.13f, 0.11f}, horn{0.55f, 0.52f, 0.46f};
    Body b = quadruped(root, {.length = 2.4f,
                              .depth = 1.15f,
                              .width = 1.1f,
                              .frontLeg = 0.8f,
                              .backLeg = 0.75f,
                              .legThick = 0.24f,
                              .neckLength = 0.35f,
                              .neckRise = -10.0f,
                              .neckThick = 0.6f,
                              .head = {0.6f, 0.6f, 0.75f},
                              .tailLength = 0.7f,
                              .coat = coat,
                              .belly = coat});
    // A heavy hump over the shoulders and horns that sweep out and up.
    marking(*b.torso, "Hump", PrimitiveShape::Sphere, {0, 0.45f, 0.3f}, {0.9f, 0.5f, 0.9f}, coat);
    marking(*b.skull, "Boss", PrimitiveShape::Box, {0, 0.52f, 0.1f}, {0.62f, 0.12f, 0.25f}, horn);
    hornPair(b, "Horn", {0.5f, 0.45f, 0.1f}, {1.0f, 0.35f, -0.1f}, 0.55f, 0.12f, horn);
    return b;
}

Body cheetah(Transform& root) {
    const Color coat{0.88f, 0.7f, 0.32f}, belly{0.96f, 0.9f, 0.75f}, spot{0.1f, 0.08f, 0.05f};
    Body b = quadruped(root, {.length = 1.35f,
                              .depth = 0.42f,
                              .width = 0.36f,
                              .frontLeg = 0.72f,
                              .backLeg = 0.72f,
                              .legThick = 0.1f,
                              .neckLength = 0.3f,
                              .neckRise = 25.0f,
                              .neckThick = 0.18f,
                              .head = {0.24f, 0.22f, 0.28f},
                              .tailLength = 0.8f,
                              .coat = coat,
                              .belly = belly});
    spots(*b.torso, 15, 0.07f, spot);
    marking(*b.skull, "TearMarks", PrimitiveShape::Box, {0, -0.1f, 0.52f}, {0.2f, 0.04f, 0.02f},
            spot);
    return b;
}

Body dromedary(Transform& root) {
    const Color coat{0.76f, 0.6f, 0.4f}, belly{0.85f, 0.72f, 0.55f};
    Body b = quadruped(root, {.length = 1.9f,
                              .depth = 0.8f,
                              .width = 0.7f,
                              .frontLeg = 1.3f,
                              .backLeg = 1.3f,
                              .legThick = 0.14f,
                              .neckLength = 1.0f,
                              .neckRise = 40.0f,
                              .neckThick = 0.25f,
                              .head = {0.28f, 0.3f, 0.55f},
                              .tailLength = 0.5f,
                              .coat = coat,
                              .belly = belly});
    // One hump, high in the middle of the back.
    marking(*b.torso, "Hump", PrimitiveShape::Sphere, {0, 0.6f, 0}, {0.65f, 0.8f, 0.9f}, coat);
    return b;
}

Body gazelle(Transform& root) {
    const Color coat{0.78f, 0.55f, 0.3f}, belly{0.97f, 0.95f, 0.9f}, dark{0.12f, 0.09f, 0.07f};
    Body b = quadruped(root, {.length = 0.95f,
                              .depth = 0.4f,
                              .width = 0.32f,
                              .frontLeg = 0.68f,
                              .backLeg = 0.7f,
                              .legThick = 0.07f,
                              .neckLength = 0.4f,
                              .neckRise = 55.0f,
                              .neckThick = 0.12f,
                              .head = {0.15f, 0.16f, 0.26f},
                              .tailLength = 0.15f,
                              .coat = coat,
                              .belly = belly});
    // The dark side band and two thin ringed horns swept back.
    for (float side : {-0.51f, 0.51f})
        marking(*b.torso, side < 0 ? "SideBandLeft" : "SideBandRight", PrimitiveShape::Box,
                {side, -0.15f, 0}, {0.01f, 0.07f, 0.8f}, dark);
    hornPair(b, "Horn", {0.3f, 0.5f, -0.1f}, {0.15f, 1.0f, -0.5f}, 0.35f, 0.035f, dark);
    return b;
}

Body giraffe(Transform& root) {
    const Color coat{0.93f, 0.78f, 0.45f}, patch{0.55f, 0.3f, 0.12f};
    Body b = quadruped(root, {.length = 1.7f,
                              .depth = 0.85f,
                              .width = 0.7f,
                              .frontLeg = 1.9f,
                              .backLeg = 1.7f,
                              .legThick = 0.15f,
                              .neckLength = 2.1f,
                              .neckRise = 68.0f,
                              .neckThick = 0.26f,
                              .head = {0.26f, 0.3f, 0.55f},
                              .tailLength = 0.9f,
                              .coat = coat,
                              .belly = coat});
    spots(*b.torso, 15, 0.28f, patch, "Patch");
    if (Transform* throat = b.neck->find("Throat")) {
        // Patches down both sides and the front of the neck (the cylinder's axis is its y).
        for (int i = 0; i < 9; ++i)
            marking(*throat, "NeckPatch" + std::to_string(i), PrimitiveShape::Sphere,
                    {i % 3 == 0 ? -0.5f : (i % 3 == 1 ? 0.5f : 0.0f), -0.8f + 0.2f * float(i),
                     i % 3 == 2 ? 0.5f : 0.0f},
                    {0.14f, 0.18f, 0.14f}, patch);
    }
    // Two ossicones with dark tufts.
    hornPair(b, "Ossicone", {0.3f, 0.5f, -0.25f}, {0.1f, 1.0f, -0.1f}, 0.22f, 0.05f, patch);
    return b;
}

Body hyena(Transform& root) {
    const Color coat{0.55f, 0.48f, 0.38f}, dark{0.22f, 0.18f, 0.14f};
    // The back slopes down from tall shoulders to low hips.
    Body b = quadruped(root, {.length = 1.2f,
                              .depth = 0.48f,
                              .width = 0.4f,
                              .frontLeg = 0.72f,
                              .backLeg = 0.45f,
                              .legThick = 0.1f,
                              .neckLength = 0.3f,
                              .neckRise = 15.0f,
                              .neckThick = 0.24f,
                              .head = {0.26f, 0.26f, 0.36f},
                              .tailLength = 0.3f,
                              .coat = coat,
                              .belly = coat});
    spots(*b.torso, 9, 0.09f, dark);
    marking(*b.torso, "Mane", PrimitiveShape::Box, {0, 0.52f, 0.2f}, {0.08f, 0.08f, 0.7f}, dark);
    marking(*b.skull, "Muzzle", PrimitiveShape::Box, {0, -0.15f, 0.45f}, {0.16f, 0.14f, 0.1f},
            dark);
    return b;
}

Body tiger(Transform& root) {
    const Color coat{0.92f, 0.45f, 0.1f}, belly{0.97f, 0.94f, 0.88f}, stripe{0.08f, 0.05f, 0.03f};
    Body b = quadruped(root, {.length = 1.8f,
                              .depth = 0.6f,
                              .width = 0.55f,
                              .frontLeg = 0.6f,
                              .backLeg = 0.6f,
                              .legThick = 0.16f,
                              .neckLength = 0.25f,
                              .neckRise = 20.0f,
                              .neckThick = 0.35f,
                              .head = {0.4f, 0.36f, 0.4f},
                              .tailLength = 0.9f,
                              .coat = coat,
                              .belly = belly});
    bands(*b.torso, 7, -0.42f, 0.4f, 0.06f, stripe);
    marking(*b.skull, "Stripe", PrimitiveShape::Box, {0, 0.5f, 0}, {0.3f, 0.02f, 0.05f}, stripe);
    marking(*b.skull, "Chin", PrimitiveShape::Box, {0, -0.4f, 0.3f}, {0.3f, 0.1f, 0.2f}, belly);
    return b;
}

// Upright: short thick legs, a broad torso, long arms reaching the ground.
Body gorilla(Transform& root) {
    const Color fur{0.12f, 0.12f, 0.13f}, silver{0.55f, 0.55f, 0.58f}, face{0.25f, 0.22f, 0.2f};
    Body b;
    b.model = &CreateObject("Model", &root).transform();
    Transform& m = *b.model;
    const float hip = 0.6f;
    GameObject& hips =
        Part(m, "Hips", PrimitiveShape::Box, {0, hip + 0.1f, -0.05f}, {0.7f, 0.3f, 0.5f}, fur);
    boxZone(hips.transform(), "HitRear", kRear);
    GameObject& torso =
        Part(m, "Torso", PrimitiveShape::Box, {0, hip + 0.6f, 0.05f}, {0.85f, 0.8f, 0.55f}, fur);
    torso.transform().setLocalRotation(math::AngleAxis(10.0f, Vec3(1, 0, 0)));
    b.torso = &torso.transform();
    boxZone(*b.torso, "HitBody", kBody);
    marking(*b.torso, "Saddle", PrimitiveShape::Box, {0, 0.1f, -0.51f}, {0.6f, 0.4f, 0.02f},
            silver);
    limb(m, "LegLeft", {-0.22f, hip, -0.05f}, hip, 0.24f, fur, "HitLegLeft", kBackLeg);
    limb(m, "LegRight", {0.22f, hip, -0.05f}, hip, 0.24f, fur, "HitLegRight", kBackLeg);
    limb(m, "ArmLeft", {-0.52f, hip + 0.9f, 0.15f}, 1.3f, 0.2f, fur, "HitArmLeft", kFrontLeg);
    limb(m, "ArmRight", {0.52f, hip + 0.9f, 0.15f}, 1.3f, 0.2f, fur, "HitArmRight", kFrontLeg);
    b.neck = &pivot(m, "Neck", {0, hip + 1.0f, 0.12f});
    head(b, *b.neck, {0, 0.2f, 0.08f}, {0.36f, 0.38f, 0.36f}, fur);
    marking(*b.skull, "Face", PrimitiveShape::Box, {0, -0.05f, 0.5f}, {0.26f, 0.24f, 0.03f}, face);
    marking(*b.skull, "Crest", PrimitiveShape::Box, {0, 0.5f, -0.1f}, {0.2f, 0.1f, 0.25f}, fur);
    b.jaws = {0, hip + 1.15f, 0.45f};
    return b;
}

Body velociraptor(Transform& root, bool variant) {
    const Color skin = variant ? Color{0.3f, 0.38f, 0.46f} : Color{0.5f, 0.42f, 0.25f};
    const Color belly = variant ? Color{0.78f, 0.8f, 0.82f} : Color{0.85f, 0.78f, 0.6f};
    const Color dark = variant ? Color{0.1f, 0.12f, 0.2f} : Color{0.25f, 0.16f, 0.08f};
    const float k = variant ? 1.15f : 1.0f;
    Body b = biped(root, {.hip = 0.95f * k,
                          .legThick = 0.16f * k,
                          .length = 1.0f * k,
                          .depth = 0.5f * k,
                          .width = 0.42f * k,
                          .pitch = 12.0f,
                          .neckLength = 0.45f * k,
                          .neckRise = 55.0f,
                          .neckThick = 0.16f * k,
                          .head = Vec3{0.24f, 0.26f, 0.55f} * k,
                          .tailLength = 1.7f * k,
                          .tailThick = 0.22f * k,
                          .arm = 0.4f * k,
                          .armThick = 0.07f * k,
                          .skin = skin,
                          .belly = belly});
    bands(*b.torso, 4, -0.35f, 0.35f, 0.05f, dark);
    if (variant) {
        // The variant wears a red crest along its skull.
        marking(*b.skull, "Crest", PrimitiveShape::Box, {0, 0.55f, -0.1f}, {0.04f, 0.12f, 0.4f},
                {0.75f, 0.12f, 0.1f});
    }
    return b;
}

Body triceratops(Transform& root) {
    const Color skin{0.42f, 0.47f, 0.34f}, belly{0.7f, 0.68f, 0.52f}, horn{0.9f, 0.86f, 0.72f},
        frill{0.55f, 0.35f, 0.22f};
    Body b = quadruped(root, {.length = 3.6f,
                              .depth = 1.8f,
                              .width = 1.8f,
                              .frontLeg = 1.0f,
                              .backLeg = 1.2f,
                              .legThick = 0.42f,
                              .neckLength = 0.3f,
                              .neckRise = 0.0f,
                              .neckThick = 0.9f,
                              .head = {1.0f, 1.0f, 1.4f},
                              .tailLength = 1.8f,
                              .coat = skin,
                              .belly = belly});
    // The frill: a wide shield behind the skull; three horns, two long over the eyes.
    Part(*b.head, "Frill", PrimitiveShape::Cylinder, {0, 0.6f, -0.55f}, {2.3f, 0.06f, 1.9f}, frill)
        .transform()
        .setLocalRotation(math::AngleAxis(-60.0f, Vec3(1, 0, 0)));
    hornPair(b, "BrowHorn", {0.28f, 0.45f, 0.2f}, {0.08f, 0.45f, 1.0f}, 1.0f, 0.14f, horn);
    strut(*b.head, "NoseHorn", {0, 0.25f, 0.65f}, glm::normalize(Vec3{0, 1.0f, 0.5f}), 0.45f, 0.14f,
          horn);
    return b;
}

Body tyrannosaurus(Transform& root) {
    const Color skin{0.36f, 0.32f, 0.2f}, belly{0.7f, 0.62f, 0.45f}, teeth{0.95f, 0.93f, 0.85f};
    Body b = biped(root, {.hip = 2.4f,
                          .legThick = 0.55f,
                          .length = 3.2f,
                          .depth = 1.6f,
                          .width = 1.4f,
                          .pitch = 8.0f,
                          .neckLength = 0.7f,
                          .neckRise = 35.0f,
                          .neckThick = 0.8f,
                          .head = {0.9f, 1.0f, 1.7f},
                          .tailLength = 4.5f,
                          .tailThick = 0.9f,
                          .arm = 0.55f,
                          .armThick = 0.12f,
                          .skin = skin,
                          .belly = belly});
    marking(*b.skull, "Teeth", PrimitiveShape::Box, {0, -0.2f, 0.3f}, {0.92f, 0.08f, 0.9f}, teeth);
    marking(*b.skull, "Brow", PrimitiveShape::Box, {0, 0.5f, 0.05f}, {0.95f, 0.1f, 0.3f},
            Color{0.25f, 0.2f, 0.12f});
    return b;
}

Body buildBody(Transform& root, HuntingSpecies kind) {
    switch (kind) {
        case HuntingSpecies::Buffalo:
            return buffalo(root);
        case HuntingSpecies::Cheetah:
            return cheetah(root);
        case HuntingSpecies::Dromedary:
            return dromedary(root);
        case HuntingSpecies::Gazelle:
            return gazelle(root);
        case HuntingSpecies::Giraffe:
            return giraffe(root);
        case HuntingSpecies::Hyena:
            return hyena(root);
        case HuntingSpecies::Tiger:
            return tiger(root);
        case HuntingSpecies::Gorilla:
            return gorilla(root);
        case HuntingSpecies::Velociraptor:
            return velociraptor(root, false);
        case HuntingSpecies::Triceratops:
            return triceratops(root);
        case HuntingSpecies::Tyrannosaurus:
            return tyrannosaurus(root);
        case HuntingSpecies::VelociraptorSV:
            return velociraptor(root, true);
    }
    return buffalo(root);
}

// ---------------------------------------------------------------------------------
// Behaviour

// Walk, run, graze, bite, flinch and die, driven by the AI's parameters. The live
// states lead to Attack and Hit explicitly (not from any state) so that a trigger left
// over from the killing frame can never lift a dead animal out of "Dead".
AnimatorController speciesController() {
    using C = AnimatorCondition;
    AnimatorController c;
    c.addFloat("MoveVelocity")
        .addInt("State")
        .addTrigger("Attack")
        .addTrigger("Hit")
        .addTrigger("Dead")
        .addBool("EatFood");
    c.addState("Idle", 1.0f, true)
        .addState("Walk", 1.0f, true)
        .addState("Run", 0.6f, true)
        .addState("Eat", 2.0f, true)
        .addState("Attack", 0.5f, false)
        .addState("Hit", 0.4f, false)
        .addState("Dead", 2.0f, false);
    c.defaultState = "Idle";
    const C moving = C::greater("MoveVelocity", 0.1f), still = C::less("MoveVelocity", 0.1f);
    const C walking = C::equals("State", 0), running = C::notEquals("State", 0);
    for (const char* live : {"Idle", "Walk", "Run", "Eat", "Attack", "Hit"}) {
        c.addTransition(live, "Attack", {C::trigger("Attack")}, 0.05f);
        c.addTransition(live, "Hit", {C::trigger("Hit")}, 0.05f);
    }
    c.addTransition("Idle", "Walk", {moving, walking}, 0.2f);
    c.addTransition("Idle", "Run", {moving, running}, 0.2f);
    c.addTransition("Eat", "Walk", {moving, walking}, 0.2f);
    c.addTransition("Eat", "Run", {moving, running}, 0.2f);
    c.addTransition("Walk", "Run", {running}, 0.2f);
    c.addTransition("Run", "Walk", {walking}, 0.2f);
    c.addTransition("Walk", "Idle", {still}, 0.2f);
    c.addTransition("Run", "Idle", {still}, 0.2f);
    c.addTransition("Idle", "Eat", {C::isTrue("EatFood")}, 0.3f);
    c.addTransition("Eat", "Idle", {C::isFalse("EatFood")}, 0.3f);
    for (const char* back : {"Attack", "Hit"}) {
        AnimatorTransition t;
        t.from = back;
        t.to = "Idle";
        t.hasExitTime = true;
        t.exitTime = 1.0f;
        t.duration = 0.1f;
        c.addTransition(t);
    }
    c.addAnyStateTransition("Dead", {C::trigger("Dead")}, 0.1f);
    return c;
}

// The predator's bite and senses at its jaws. The tyrannosaur snaps with a forward
// ray turned steeply down from its high head, so it reaches what stands at its feet
// within its bite distance; the others carry a bite zone for prey laid out as food.
// Neither reaches the hunter, whose capsule rays pass through: the AI's own bite does.
GameObject& jaws(GameObject& animal, const SpeciesStats& s, Vec3 at) {
    GameObject& j = CreateObject(kJawsName, &animal.transform());
    j.setLayer(kAnimalBodyLayer);
    j.transform().setLocalPosition(at);
    if (s.kind == HuntingSpecies::Tyrannosaurus) {
        j.transform().setLocalRotation(math::AngleAxis(55.0f, Vec3(1, 0, 0)));
        j.addComponent<AnimalAttackDamageScript>();
    } else {
        auto& zone = j.addComponent<SphereCollider>(Vec3{0, 0, 0}, 0.5f);
        zone.isTrigger = true;
        j.addComponent<AggressiveAttack>();
    }
    auto& senses = j.addComponent<EnemyDetection>();
    senses.detectionRadius = 15.0f;
    // The hunter's capsule is on the Ignore Raycast layer (bullets leave from inside it);
    // the default layer holds what may stand in the way. Hit zones stay out of view.
    senses.detectionLayer = (1u << 0) | (1u << kAnimalBodyLayer);
    return j;
}

void capsule(GameObject& animal, const SpeciesStats& s) {
    auto& cc = animal.addComponent<CharacterController>();
    cc.radius = s.radius;
    cc.height = s.height;
    cc.center = {0, s.height * 0.5f + cc.skinWidth, 0};
    cc.stepOffset = std::min(0.4f, s.height * 0.3f);
    cc.slopeLimit = 45.0f;
}

}  // namespace

const std::array<SpeciesStats, kHuntingSpeciesCount>& AllSpeciesStats() {
    return kSpecies;
}

const SpeciesStats& StatsOf(HuntingSpecies kind) {
    const int i = int(kind);
    if (i < 0 || i >= kHuntingSpeciesCount) {
        Log::warning("Unknown hunting species " + std::to_string(i) + "; using the buffalo.");
        return kSpecies[0];
    }
    return kSpecies[std::size_t(i)];
}

int SpeciesSlot(std::string_view animalName) {
    for (const SpeciesStats& s : kSpecies)
        if (animalName == s.animalName) return int(s.kind);
    return -1;
}

GameObject& MakeHuntingSpecies(HuntingSpecies kind) {
    const SpeciesStats& s = StatsOf(kind);
    GameObject& animal = CreateTemplate(s.animalName);
    animal.setLayer(kAnimalBodyLayer);
    if (!s.predator) animal.setTag(kPreyTag);

    Body body = buildBody(animal.transform(), s.kind);

    AnimatorController controller = speciesController();
    if (s.predator) {
        GameObject& j = jaws(animal, s, body.jaws);
        // A corpse must not bite: the death animation switches the jaws off as it starts.
        AnimatorEvent off;
        off.normalizedTime = 0.0f;
        off.actions.add<&GameObject::setActive>(j, false);
        controller.addEvent("Dead", std::move(off));
    }
    animal.addComponent<Animator>(std::move(controller));

    capsule(animal, s);
    auto& agent = animal.addComponent<NavMeshAgent>();
    agent.speed = s.walkSpeed;
    agent.acceleration = std::max(8.0f, s.runSpeed * 1.5f);
    agent.angularSpeed = 240.0f;
    agent.radius = s.radius;
    agent.height = s.height;

    auto& audio = animal.addComponent<AudioSource>();
    audio.playOnAwake = false;
    audio.spatialBlend = 1.0f;

    auto& health = animal.addComponent<DamageManager>();
    health.hp = s.hp;
    health.GiveScore = s.giveScore;

    // Marked by the mission once spawned: targets get the minimap icon and the
    // off-screen arrow, bystanders a green outline (when their spawn point shows one).
    auto& icon = animal.addComponent<MinimapIcon>();
    icon.iconName = "animal";
    icon.color = s.predator ? Vec4{0.9f, 0.2f, 0.15f, 1} : Vec4{0.95f, 0.85f, 0.3f, 1};
    icon.setEnabled(false);
    auto& outline = animal.addComponent<Outline>();
    outline.width = 3;
    outline.setEnabled(false);
    GameObject& arrowObject = CreateObject("TargetArrow", &animal.transform());
    arrowObject.setActive(false);
    auto& arrow = arrowObject.addComponent<OffscreenTargetIndicator>();
    arrow.target = animal;
    arrow.setEnabled(false);
    auto& status = animal.addComponent<TargetStatus>();
    status.thisObject = icon;
    status.indicator = arrow;

    auto& ai = animal.addComponent<AnimalAIScript>();
    ai.outlineFillShare = outline;
    ai.Animal_Name = s.animalName;
    ai.WalkSpeed = s.walkSpeed;
    ai.Speed = s.runSpeed;
    ai.AttackDistance = s.attackDistance;
    // The ground ray starts at the capsule's centre: it must reach below the feet, or an
    // animal that leaves the mesh never reads as grounded and falls ever faster.
    ai.DistanceToGround = s.height * 0.5f + 0.05f;
    ai.DoNotAttackAnyOne = !s.predator;
    ai.AggressiveAnimal = s.predator;
    return animal;
}

}  // namespace wh::content::animals
