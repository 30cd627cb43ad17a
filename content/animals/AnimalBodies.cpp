// Design: primitives are unit sized (box edge 1, sphere 1 across, cylinder 1 across and
// 2 tall along its y) and scaled by their transform. Joints are unscaled pivots, so a
// part hung below one keeps its size in metres; markings on a scaled part are placed
// in its unit space and sized in metres (Marking divides by the parent's scale).
// Boxes and cylinders are cheap (12 and 64 triangles); spheres cost 320, so they are
// kept for the few parts whose roundness carries the silhouette (humps, manes).
#include "content/animals/AnimalBodies.h"

#include <algorithm>
#include <cmath>

#include "content/menu/DisplayModels.h"

namespace wh::content::animals {

namespace {

using menu::Part;

Vec3 along(float degreesUp) {
    const float a = glm::radians(degreesUp);
    return {0, std::sin(a), std::cos(a)};
}

Color shade(Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

struct LegSpec {
    const char* name;
    const char* knee;
    Vec3 hip;
    float length;
    /// Thickness at the hip and at the foot.
    float upperThick, lowerThick;
    /// Share of the length above the knee.
    float upperShare;
    /// Degrees the upper leg leans back from vertical (the lower leg leans forward again).
    float lean;
    bool paw;
};

// A jointed leg: the hip pivot swings the whole leg, the knee pivot bends the lower
// leg, and a hoof or paw closes it at the ground.
void leg(BodyParts& b, Transform& parent, const LegSpec& s, Color coat, Color foot,
         std::vector<Transform*>& uppers, std::vector<Transform*>& lowers) {
    Transform& hip = Pivot(parent, s.name, s.hip);
    const float footHeight = std::min(0.1f, s.length * 0.1f);
    // The lean moves the knee back; the lower leg comes forward to put the foot under
    // the hip again, which is what makes a leg read as jointed from the side.
    const float lean = glm::radians(s.lean);
    const float upper = s.length * s.upperShare;
    const float knee = upper * std::cos(lean);
    const float lowerSpan = s.length - knee - footHeight;
    const float lowerLean = std::atan2(upper * std::sin(lean), std::max(lowerSpan, 0.01f));
    const float lower =
        std::sqrt(lowerSpan * lowerSpan + upper * std::sin(lean) * upper * std::sin(lean));
    GameObject& thigh = Strut(hip, "Upper", {0, 0, 0}, Vec3(0, -std::cos(lean), -std::sin(lean)),
                              upper, s.upperThick, coat);
    uppers.push_back(&thigh.transform());
    Transform& joint = Pivot(hip, s.knee, {0, -knee, -upper * std::sin(lean)});
    GameObject& shin =
        Strut(joint, "Lower", {0, 0, 0}, Vec3(0, -std::cos(lowerLean), std::sin(lowerLean)), lower,
              s.lowerThick, coat);
    lowers.push_back(&shin.transform());
    const Vec3 ground{0, -(s.length - knee), upper * std::sin(lean)};
    if (s.paw)
        Part(joint, "Paw", PrimitiveShape::Box, ground + Vec3(0, footHeight * 0.5f, 0.03f),
             {s.lowerThick * 1.25f, footHeight, s.lowerThick * 1.6f}, foot);
    else
        Part(joint, "Hoof", PrimitiveShape::Box, ground + Vec3(0, footHeight * 0.5f, 0.01f),
             {s.lowerThick * 1.1f, footHeight, s.lowerThick * 1.25f}, foot);
    (void)b;
}

// Eyes on both sides of a skull (unit space), dark and small.
void eyes(Transform& skull, Vec3 size, float unitY, float unitZ, Color color) {
    for (float side : {-0.5f, 0.5f})
        Marking(skull, side < 0 ? "EyeLeft" : "EyeRight", PrimitiveShape::Box, {side, unitY, unitZ},
                {0.02f, size.y * 0.14f, size.z * 0.1f}, color);
}

// A box from a point along a unit direction, like Strut but at a fifth of a
// cylinder's triangles: for thin parts whose roundness nobody sees (ears, tails).
GameObject& bar(Transform& parent, std::string name, Vec3 from, Vec3 dir, float length, float thick,
                Color color) {
    GameObject& o = Part(parent, std::move(name), PrimitiveShape::Box, from + dir * (length * 0.5f),
                         {thick, length, thick * 0.6f}, color);
    o.transform().setLocalRotation(math::FromToRotation(Vec3(0, 1, 0), dir));
    return o;
}

}  // namespace

Transform& Pivot(Transform& parent, const char* name, Vec3 at) {
    GameObject& o = CreateObject(name, &parent);
    o.transform().setLocalPosition(at);
    return o.transform();
}

GameObject& Marking(Transform& part, std::string name, PrimitiveShape shape, Vec3 unitPosition,
                    Vec3 size, Color color) {
    const Vec3 s = part.localScale();
    return Part(part, std::move(name), shape, unitPosition,
                {size.x / s.x, size.y / s.y, size.z / s.z}, color);
}

GameObject& Strut(Transform& parent, std::string name, Vec3 from, Vec3 dir, float length,
                  float thick, Color color) {
    GameObject& o = Part(parent, std::move(name), PrimitiveShape::Cylinder,
                         from + dir * (length * 0.5f), {thick, length * 0.5f, thick}, color);
    // The cylinder's axis is its y: turn y onto dir.
    o.transform().setLocalRotation(math::FromToRotation(Vec3(0, 1, 0), dir));
    return o;
}

// The neck pivots at base on the model; the head sits at its end (pushed headForward of
// its own length ahead), looking along the body. Returns the head's place from base.
Vec3 NeckAndHead(BodyParts& b, Transform& m, Vec3 base, float rise, float length, float thick,
                 Vec3 head, float headForward, Color coat) {
    b.neck = &Pivot(m, "Neck", base);
    const Vec3 dir = along(rise);
    if (length > 0)
        b.throat = &Strut(*b.neck, "Throat", {0, 0, 0}, dir, length, thick, coat).transform();
    const Vec3 headAt = dir * length + Vec3{0, 0, head.z * headForward};
    b.head = &Pivot(*b.neck, "Head", headAt);
    b.headSize = head;
    b.skull = &Part(*b.head, "Skull", PrimitiveShape::Box, {0, 0, 0}, head, coat).transform();
    return headAt;
}

BodyParts Quadruped(Transform& root, const QuadrupedPlan& q) {
    BodyParts b;
    b.model = &CreateObject("Model", &root).transform();
    Transform& m = *b.model;
    const float hipY = (q.frontLeg + q.backLeg) * 0.5f;
    const float slope = std::atan2(q.frontLeg - q.backLeg, q.length);
    const Vec3 torsoAt{0, hipY + q.depth * 0.4f, 0};
    GameObject& torso =
        Part(m, "Torso", PrimitiveShape::Box, torsoAt, {q.width, q.depth, q.length}, q.coat);
    torso.transform().setLocalRotation(math::AngleAxis(-glm::degrees(slope), Vec3(1, 0, 0)));
    b.torso = &torso.transform();

    // Front-left, front-right, back-right, back-left, right after the torso: see the note
    // in the header.
    const float x = q.width * 0.5f - q.legThick * 0.6f;
    const float zf = q.length * 0.5f - q.legThick * 0.9f;
    const float zb = -zf;
    const Color foot = q.dark;
    const float thick = q.legThick;
    // Hind legs carry heavier thighs, which gives the rump its width from behind.
    const LegSpec legs[] = {
        {"LegFrontLeft",
         "KneeFrontLeft",
         {-x, q.frontLeg, zf},
         q.frontLeg,
         thick * 1.2f,
         thick * 0.8f,
         0.5f,
         -8.0f,
         q.paws},
        {"LegFrontRight",
         "KneeFrontRight",
         {x, q.frontLeg, zf},
         q.frontLeg,
         thick * 1.2f,
         thick * 0.8f,
         0.5f,
         -8.0f,
         q.paws},
        {"LegBackRight",
         "KneeBackRight",
         {x, q.backLeg, zb},
         q.backLeg,
         thick * 1.6f,
         thick * 0.8f,
         0.45f,
         18.0f,
         q.paws},
        {"LegBackLeft",
         "KneeBackLeft",
         {-x, q.backLeg, zb},
         q.backLeg,
         thick * 1.6f,
         thick * 0.8f,
         0.45f,
         18.0f,
         q.paws},
    };
    for (const LegSpec& s : legs)
        leg(b, m, s, q.coat, foot, b.upperLegs, b.lowerLegs);

    Marking(*b.torso, "Belly", PrimitiveShape::Box, {0, -0.5f, 0},
            {q.width * 0.8f, 0.05f, q.length * 0.8f}, q.belly);
    // Shoulders and haunches round the box off where the legs meet it.
    Marking(*b.torso, "Chest", PrimitiveShape::Box, {0, -0.05f, 0.5f},
            {q.width * 0.85f, q.depth * 0.8f, 0.08f}, q.coat);
    Marking(*b.torso, "Rump", PrimitiveShape::Box, {0, 0.05f, -0.5f},
            {q.width * 0.85f, q.depth * 0.75f, 0.08f}, shade(q.coat, 0.95f));

    // The neck leaves the torso's front top; the head sits at its end, looking ahead.
    const float frontTop = torsoAt.y + std::sin(slope) * q.length * 0.5f + q.depth * 0.3f;
    const Vec3 neckBase{0, frontTop, q.length * 0.5f - q.neckThick * 0.5f};
    const Vec3 headAt =
        NeckAndHead(b, m, neckBase, q.neckRise, q.neckLength, q.neckThick, q.head, 0.3f, q.coat);
    float snout = 0;
    if (q.muzzle > 0) {
        snout = q.head.z * q.muzzle;
        Part(*b.head, "Muzzle", PrimitiveShape::Box,
             {0, -q.head.y * 0.18f, q.head.z * 0.5f + snout * 0.5f},
             {q.head.x * 0.72f, q.head.y * 0.6f, snout}, shade(q.coat, 0.92f));
        Part(*b.head, "Nose", PrimitiveShape::Box,
             {0, -q.head.y * 0.1f, q.head.z * 0.5f + snout + 0.01f},
             {q.head.x * 0.5f, q.head.y * 0.3f, 0.03f}, q.dark);
    }
    eyes(*b.skull, q.head, 0.15f, 0.2f, q.dark);
    if (q.earLength > 0)
        for (float side : {-1.0f, 1.0f}) {
            const float spread = glm::radians(q.earSpread);
            const Vec3 d = glm::normalize(Vec3{side * std::sin(spread), std::cos(spread), -0.3f});
            bar(*b.head, side < 0 ? "EarLeft" : "EarRight",
                {side * q.head.x * 0.32f, q.head.y * 0.45f, -q.head.z * 0.3f}, d, q.earLength,
                std::max(0.03f, q.earLength * 0.45f), q.coat);
        }
    b.jaws = neckBase + headAt + Vec3{0, -q.head.y * 0.2f, q.head.z * 0.5f + snout + 0.1f};

    if (q.tailLength > 0) {
        const Vec3 tailBase{0, torsoAt.y - std::sin(slope) * q.length * 0.5f + q.depth * 0.3f,
                            -q.length * 0.5f};
        const float droop = glm::radians(q.tailDroop);
        const Vec3 d{0, -std::sin(droop), -std::cos(droop)};
        const float thin = std::clamp(q.legThick * 0.5f, 0.04f, 0.14f);
        b.tail = &bar(m, "Tail", tailBase, d, q.tailLength, thin, q.coat).transform();
        if (q.tailTuft)
            Part(m, "TailTuft", PrimitiveShape::Box, tailBase + d * q.tailLength,
                 {thin * 1.7f, std::max(0.1f, q.tailLength * 0.2f), thin * 1.7f}, q.dark);
    }
    return b;
}

BodyParts Biped(Transform& root, const BipedPlan& s) {
    BodyParts b;
    b.model = &CreateObject("Model", &root).transform();
    Transform& m = *b.model;
    const float pitch = glm::radians(s.pitch);
    const Vec3 torsoAt{0, s.hip + s.depth * 0.3f, 0};
    GameObject& torso =
        Part(m, "Torso", PrimitiveShape::Box, torsoAt, {s.width, s.depth, s.length}, s.skin);
    torso.transform().setLocalRotation(math::AngleAxis(-s.pitch, Vec3(1, 0, 0)));
    b.torso = &torso.transform();

    // Bird-like legs: a heavy thigh angled forward, a shin back to the ankle.
    const float x = s.width * 0.5f - s.legThick * 0.3f;
    const LegSpec legs[] = {
        {"LegLeft",
         "KneeLeft",
         {-x, s.hip, -s.length * 0.1f},
         s.hip,
         s.legThick * 1.5f,
         s.legThick * 0.75f,
         0.5f,
         -20.0f,
         true},
        {"LegRight",
         "KneeRight",
         {x, s.hip, -s.length * 0.1f},
         s.hip,
         s.legThick * 1.5f,
         s.legThick * 0.75f,
         0.5f,
         -20.0f,
         true},
    };
    for (const LegSpec& l : legs)
        leg(b, m, l, s.skin, s.dark, b.upperLegs, b.lowerLegs);
    Marking(*b.torso, "Belly", PrimitiveShape::Box, {0, -0.5f, 0.1f},
            {s.width * 0.8f, 0.05f, s.length * 0.7f}, s.belly);

    const float frontY = torsoAt.y + std::sin(pitch) * s.length * 0.5f;
    const float frontZ = std::cos(pitch) * s.length * 0.5f;
    if (s.arm > 0) {
        const float ax = s.width * 0.5f;
        const LegSpec arms[] = {
            {"ArmLeft",
             "ElbowLeft",
             {-ax, frontY - s.depth * 0.2f, frontZ - s.armThick},
             s.arm,
             s.armThick,
             s.armThick * 0.8f,
             0.5f,
             -25.0f,
             true},
            {"ArmRight",
             "ElbowRight",
             {ax, frontY - s.depth * 0.2f, frontZ - s.armThick},
             s.arm,
             s.armThick,
             s.armThick * 0.8f,
             0.5f,
             -25.0f,
             true},
        };
        for (const LegSpec& a : arms)
            leg(b, m, a, s.skin, s.dark, b.upperArms, b.lowerArms);
    }

    const Vec3 neckBase{0, frontY + s.depth * 0.2f, frontZ - s.neckThick * 0.3f};
    const Vec3 headAt =
        NeckAndHead(b, m, neckBase, s.neckRise, s.neckLength, s.neckThick, s.head, 0.35f, s.skin);
    // The lower jaw hangs a little open under the skull; eyes and nostrils read the face.
    Part(*b.head, "Jaw", PrimitiveShape::Box, {0, -s.head.y * 0.5f, s.head.z * 0.05f},
         {s.head.x * 0.85f, s.head.y * 0.3f, s.head.z * 0.85f}, s.belly);
    eyes(*b.skull, s.head, 0.25f, -0.1f, s.dark);
    Marking(*b.skull, "Nostrils", PrimitiveShape::Box, {0, 0.2f, 0.5f},
            {s.head.x * 0.5f, 0.03f, 0.02f}, s.dark);
    b.jaws = neckBase + headAt + Vec3{0, -s.head.y * 0.25f, s.head.z * 0.5f + 0.1f};

    // The tail balances the head: two tapering boxes straight back.
    const float backY = torsoAt.y - std::sin(pitch) * s.length * 0.5f;
    const float backZ = -std::cos(pitch) * s.length * 0.5f;
    b.tail = &Part(m, "Tail", PrimitiveShape::Box, {0, backY, backZ - s.tailLength * 0.25f},
                   {s.tailThick, s.tailThick, s.tailLength * 0.5f}, s.skin)
                  .transform();
    Part(m, "TailTip", PrimitiveShape::Box,
         {0, backY - s.tailThick * 0.2f, backZ - s.tailLength * 0.72f},
         {s.tailThick * 0.45f, s.tailThick * 0.45f, s.tailLength * 0.45f}, s.skin);
    return b;
}

BodyParts Ape(Transform& root, const ApePlan& a) {
    BodyParts b;
    b.model = &CreateObject("Model", &root).transform();
    Transform& m = *b.model;
    const float hip = a.hip;
    GameObject& torso = Part(m, "Torso", PrimitiveShape::Box, {0, hip + 0.6f, 0.05f},
                             {a.chest.x, a.chest.y, a.chest.z}, a.fur);
    torso.transform().setLocalRotation(math::AngleAxis(10.0f, Vec3(1, 0, 0)));
    b.torso = &torso.transform();
    const LegSpec legs[] = {
        {"LegLeft",
         "KneeLeft",
         {-0.22f, hip, -0.05f},
         hip,
         a.legThick,
         a.legThick * 0.85f,
         0.5f,
         -10.0f,
         true},
        {"LegRight",
         "KneeRight",
         {0.22f, hip, -0.05f},
         hip,
         a.legThick,
         a.legThick * 0.85f,
         0.5f,
         -10.0f,
         true},
    };
    for (const LegSpec& l : legs)
        leg(b, m, l, a.fur, a.face, b.upperLegs, b.lowerLegs);
    // Long arms from the shoulders to the knuckles on the ground.
    const float shoulderY = hip + 0.9f;
    const float ax = a.chest.x * 0.5f + a.armThick * 0.5f;
    const LegSpec arms[] = {
        {"ArmLeft",
         "ElbowLeft",
         {-ax, shoulderY, 0.15f},
         std::min(a.arm, shoulderY),
         a.armThick,
         a.armThick * 0.9f,
         0.5f,
         10.0f,
         true},
        {"ArmRight",
         "ElbowRight",
         {ax, shoulderY, 0.15f},
         std::min(a.arm, shoulderY),
         a.armThick,
         a.armThick * 0.9f,
         0.5f,
         10.0f,
         true},
    };
    for (const LegSpec& l : arms)
        leg(b, m, l, a.fur, a.face, b.upperArms, b.lowerArms);
    b.hips = &Part(m, "Hips", PrimitiveShape::Box, {0, hip + 0.1f, -0.05f},
                   {a.chest.x * 0.82f, 0.3f, a.chest.z * 0.9f}, a.fur)
                  .transform();
    b.neck = &Pivot(m, "Neck", {0, hip + 1.0f, 0.12f});
    b.head = &Pivot(*b.neck, "Head", {0, 0.2f, 0.08f});
    b.headSize = a.head;
    b.skull = &Part(*b.head, "Skull", PrimitiveShape::Box, {0, 0, 0}, a.head, a.fur).transform();
    Marking(*b.skull, "Face", PrimitiveShape::Box, {0, -0.05f, 0.5f},
            {a.head.x * 0.72f, a.head.y * 0.63f, 0.03f}, a.face);
    Marking(*b.skull, "Brow", PrimitiveShape::Box, {0, 0.22f, 0.52f},
            {a.head.x * 0.8f, a.head.y * 0.12f, 0.06f}, a.fur);
    Marking(*b.skull, "Crest", PrimitiveShape::Box, {0, 0.5f, -0.1f},
            {a.head.x * 0.55f, a.head.y * 0.26f, a.head.z * 0.7f}, a.fur);
    eyes(*b.skull, a.head, 0.08f, 0.35f, Color{0.05f, 0.04f, 0.04f, 1});
    b.jaws = {0, hip + 1.15f, 0.45f};
    return b;
}

void HornPair(const BodyParts& b, const char* name, Vec3 unitBase, Vec3 dir, float length,
              float thick, Color color) {
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 base = Vec3{unitBase.x * side, unitBase.y, unitBase.z} * b.headSize;
        Strut(*b.head, std::string(name) + (side < 0 ? "Left" : "Right"), base,
              glm::normalize(Vec3{dir.x * side, dir.y, dir.z}), length, thick, color);
    }
}

void Antlers(const BodyParts& b, float length, int tines, Color color) {
    tines = std::clamp(tines, 0, 4);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 base{side * b.headSize.x * 0.3f, b.headSize.y * 0.5f, -b.headSize.z * 0.2f};
        const Vec3 dir = glm::normalize(Vec3{side * 0.55f, 1.0f, -0.35f});
        const std::string tag = side < 0 ? "Left" : "Right";
        Strut(*b.head, "AntlerBeam" + tag, base, dir, length, 0.05f, color);
        // Tines branch forward and up from points along the beam; the top one forks out.
        for (int i = 0; i < tines; ++i) {
            const float at = 0.25f + 0.7f * float(i) / float(std::max(tines, 1));
            const Vec3 from = base + dir * (length * at);
            const Vec3 tineDir = glm::normalize(Vec3{side * 0.15f, 0.8f, 0.7f - 0.2f * float(i)});
            Strut(*b.head, "AntlerTine" + tag + std::to_string(i), from, tineDir,
                  length * (0.45f - 0.06f * float(i)), 0.035f, color);
        }
    }
}

void Bands(Transform& torso, int count, float zFrom, float zTo, float thick, Color color) {
    for (int i = 0; i < count; ++i) {
        const float z = count == 1 ? zFrom : zFrom + (zTo - zFrom) * float(i) / float(count - 1);
        Part(torso, "Stripe" + std::to_string(i), PrimitiveShape::Box, {0, 0.06f, z},
             {1.04f, 0.9f, thick / torso.localScale().z}, color);
    }
}

void LegBands(const BodyParts& b, int count, float thick, Color color) {
    for (const std::vector<Transform*>* segments : {&b.upperLegs, &b.lowerLegs})
        for (Transform* seg : *segments)
            for (int i = 0; i < count; ++i) {
                // Unit cylinders run from -1 to 1 along y.
                const float y = -0.7f + 1.4f * (float(i) + 0.5f) / float(count);
                // Boxes just wider than the leg: a ring's look at a fifth of its cost.
                Part(*seg, "LegStripe" + std::to_string(i), PrimitiveShape::Box, {0, y, 0},
                     {1.1f, thick / seg->localScale().y, 1.1f}, color);
            }
}

void Spots(Transform& part, int count, float size, Color color, const char* prefix) {
    for (int i = 0; i < count; ++i) {
        const float side = i % 3 == 0 ? -0.5f : (i % 3 == 1 ? 0.5f : 0.0f);
        const float y = i % 3 == 2 ? 0.5f : 0.05f + 0.3f * float((i / 3) % 2) - 0.15f;
        const float z = -0.4f + 0.8f * float((i * 7) % count) / float(std::max(count - 1, 1));
        // Flat boxes cost a twentieth of a sphere and read the same at play distance.
        Marking(part, prefix + std::to_string(i), PrimitiveShape::Box, {side, y, z},
                {side == 0 ? size : 0.02f, side == 0 ? 0.02f : size * 0.8f, size}, color);
    }
}

void Mane(const BodyParts& b, float height, Color color) {
    if (b.throat) {
        // The throat cylinder's local -z is the back of the neck (see Strut's turn).
        const float length = b.throat->localScale().y * 2.0f;
        Marking(*b.throat, "Mane", PrimitiveShape::Box, {0, 0.1f, -0.5f},
                {0.05f, length * 0.95f, height}, color);
    }
    if (b.torso)
        Marking(*b.torso, "ManeWithers", PrimitiveShape::Box, {0, 0.5f, 0.42f},
                {0.05f, height * 0.6f, 0.25f}, color);
}

void NoseHorns(const BodyParts& b, float front, float back, Color color) {
    if (!b.head) return;
    const float z = b.headSize.z * 0.5f;
    if (front > 0)
        Strut(*b.head, "NoseHorn", {0, 0.0f, z + b.headSize.z * 0.15f},
              glm::normalize(Vec3{0, 1.0f, 0.35f}), front, std::max(0.06f, front * 0.3f), color);
    if (back > 0)
        Strut(*b.head, "BackHorn", {0, b.headSize.y * 0.3f, z - b.headSize.z * 0.1f},
              glm::normalize(Vec3{0, 1.0f, 0.15f}), back, std::max(0.05f, back * 0.3f), color);
}

}  // namespace wh::content::animals
