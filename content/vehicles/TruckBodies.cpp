// Design: a body is a few dozen boxes and a handful of cylinders, so every truck costs
// a few hundred triangles. Part names avoid "door", "leg" and "arm": the desktop poser
// swings parts with those names under an animator, and every truck carries one.
#include "content/vehicles/TruckBodies.h"

#include <algorithm>
#include <string>

#include "content/menu/DisplayModels.h"

namespace wh::content::vehicles {

namespace {

using menu::Part;

const Color kGlass{0.32f, 0.45f, 0.55f, 1};
const Color kTrim{0.1f, 0.1f, 0.11f, 1};
const Color kChrome{0.7f, 0.72f, 0.75f, 1};
// Lamps are the brightest colours on the truck so they read as lit in any light.
const Color kHeadLamp{1.0f, 0.98f, 0.85f, 1};
const Color kTailLamp{1.0f, 0.12f, 0.08f, 1};
const Color kIndicator{1.0f, 0.6f, 0.1f, 1};

Color darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// A box between two corners, truck-space metres.
GameObject& slab(Transform& parent, std::string name, Vec3 lo, Vec3 hi, Color color) {
    return Part(parent, std::move(name), PrimitiveShape::Box, (lo + hi) * 0.5f, hi - lo, color);
}

// A lamp: a box whose material carries "_Emission" 1, so a renderer that lights
// emissive parts draws it at full brightness whatever the sun does.
GameObject& lamp(Transform& parent, std::string name, Vec3 lo, Vec3 hi, Color color) {
    GameObject& o = slab(parent, std::move(name), lo, hi, color);
    if (auto* mesh = o.getComponent<MeshRenderer>())
        mesh->sharedMaterial().setFloat("_Emission", 1);
    return o;
}

void cab(Transform& t, const TruckShape& s) {
    const float half = s.bedWidth * 0.5f;
    const float front = s.cabZ + s.cabLength * 0.5f;
    const float back = s.cabZ - s.cabLength * 0.5f;
    // The cab sits above the front wheels; the hood is the lower front, the cabin behind
    // it carries the glass.
    const float bottom = std::max(0.45f, s.wheelRadius - 0.05f);
    const float hoodTop = bottom + 0.55f;
    const float hoodLength = s.cabLength * 0.4f;
    const Color paint = s.paint;
    slab(t, "Hood", {-half, bottom, front - hoodLength}, {half, hoodTop, front}, paint);
    slab(t, "Cabin", {-half, bottom, back}, {half, s.cabTop, front - hoodLength}, paint);
    slab(t, "Roof", {-half + 0.05f, s.cabTop, back + 0.05f},
         {half - 0.05f, s.cabTop + 0.06f, front - hoodLength - 0.05f}, darker(paint, 0.8f));
    // Glass: a windscreen over the hood, a window in each side and one at the back.
    const float glassLo = hoodTop + 0.08f, glassHi = s.cabTop - 0.1f;
    slab(t, "Windscreen", {-half + 0.12f, glassLo, front - hoodLength},
         {half - 0.12f, glassHi, front - hoodLength + 0.03f}, kGlass);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * half;
        slab(t, side < 0 ? "WindowLeft" : "WindowRight",
             {std::min(x, x + side * 0.02f), glassLo, back + 0.12f},
             {std::max(x, x + side * 0.02f), glassHi, front - hoodLength - 0.08f}, kGlass);
        // Mirrors stand out on a stalk from the windscreen pillars.
        const float mz = front - hoodLength - 0.05f;
        slab(t, side < 0 ? "MirrorStalkLeft" : "MirrorStalkRight",
             {std::min(x, x + side * 0.22f), glassLo + 0.1f, mz - 0.03f},
             {std::max(x, x + side * 0.22f), glassLo + 0.14f, mz + 0.03f}, kTrim);
        slab(t, side < 0 ? "MirrorLeft" : "MirrorRight",
             {x + side * 0.2f - 0.04f, glassLo, mz - 0.05f},
             {x + side * 0.2f + 0.04f, glassLo + 0.3f, mz + 0.02f}, kTrim);
        // Head lamps at the hood's front corners, indicators beside them.
        lamp(t, side < 0 ? "HeadLampLeft" : "HeadLampRight",
             {side * (half - 0.45f) - 0.2f, bottom + 0.22f, front},
             {side * (half - 0.45f) + 0.2f, bottom + 0.42f, front + 0.03f}, kHeadLamp);
        lamp(t, side < 0 ? "IndicatorLeft" : "IndicatorRight",
             {side * (half - 0.12f) - 0.08f, bottom + 0.22f, front},
             {side * (half - 0.12f) + 0.08f, bottom + 0.32f, front + 0.03f}, kIndicator);
    }
    slab(t, "Glass Back", {-half + 0.15f, s.floorTop + s.wallHeight + 0.05f, back - 0.02f},
         {half - 0.15f, glassHi, back}, kGlass);
    slab(t, "Grille", {-0.5f, bottom + 0.12f, front}, {0.5f, hoodTop - 0.08f, front + 0.025f},
         kTrim);
    // The front bumper is wider than the cab, low over the road.
    slab(t, "BumperFront", {-half - 0.05f, bottom - 0.18f, front - 0.05f},
         {half + 0.05f, bottom + 0.05f, front + 0.15f}, kTrim);
    // The chassis rails the cab and bed sit on, seen under the body between the wheels.
    for (float side : {-1.0f, 1.0f})
        slab(t, side < 0 ? "FrameLeft" : "FrameRight", {side * 0.55f - 0.09f, -0.15f, s.rearZ},
             {side * 0.55f + 0.09f, std::min(0.05f, bottom), front - 0.1f}, kTrim);
    slab(t, "Step", {-half, bottom - 0.12f, back + 0.1f}, {half, bottom - 0.04f, back + 0.6f},
         kTrim);
}

void bed(Transform& t, const TruckShape& s) {
    const float half = s.bedWidth * 0.5f;
    const float inner = half - s.wallThickness;
    const float top = s.floorTop + s.wallHeight;
    const Color paint = s.paint;
    const Color wood{0.45f, 0.35f, 0.22f, 1};
    const Color rail = darker(paint, 0.7f);
    // A thin floor plate: the wheels and the chassis show below it.
    slab(t, "Floor", {-half, s.floorTop - 0.12f, s.rearZ}, {half, s.floorTop, s.frontZ}, wood);
    const float panelTop = s.floorTop + s.wallHeight * 0.45f;
    for (float side : {-1.0f, 1.0f}) {
        const float lo = side < 0 ? -half : inner, hi = side < 0 ? -inner : half;
        const char* tag = side < 0 ? "Left" : "Right";
        slab(t, std::string("Panel") + tag, {lo, s.floorTop - 0.12f, s.rearZ},
             {hi, panelTop, s.frontZ}, paint);
        for (float y : {top - 0.08f, (panelTop + top) * 0.5f})
            slab(t, std::string("Rail") + tag, {lo, y - 0.05f, s.rearZ}, {hi, y + 0.05f, s.frontZ},
                 rail);
        const int posts = std::max(2, int(s.bedLength / 0.9f) + 1);
        for (int i = 0; i < posts; ++i) {
            const float z = s.rearZ + 0.05f + (s.bedLength - 0.1f) * float(i) / float(posts - 1);
            slab(t, std::string("Post") + tag + std::to_string(i), {lo, panelTop, z - 0.05f},
                 {hi, top, z + 0.05f}, rail);
        }
        // Tail lamps on the rear posts, facing back.
        lamp(t, std::string("TailLamp") + tag,
             {side * (half - 0.05f) - 0.06f, 0.55f, s.rearZ - 0.03f},
             {side * (half - 0.05f) + 0.06f, 0.8f, s.rearZ}, kTailLamp);
    }
    // The front wall: a full panel up to the rails' height, behind the cab.
    slab(t, "Headboard", {-half, s.floorTop, s.frontZ - s.wallThickness}, {half, top, s.frontZ},
         rail);
    slab(t, "BumperRear", {-half + 0.1f, -0.12f, s.rearZ + 0.02f},
         {half - 0.1f, 0.12f, s.rearZ + 0.22f}, kTrim);
}

void fenders(Transform& t, const TruckShape& s) {
    const float r = s.wheelRadius;
    // The wheel centre rests near ground + radius.
    const float centreY = r - s.riding;
    const float arch = centreY + r + 0.06f;
    for (float z : {s.frontAxle, s.rearAxle})
        for (float side : {-1.0f, 1.0f}) {
            const float x0 = side * (s.wheelX - 0.05f), x1 = side * (s.wheelX + 0.35f);
            slab(t, "Fender", {std::min(x0, x1), arch, z - r - 0.15f},
                 {std::max(x0, x1), arch + 0.07f, z + r + 0.15f}, kTrim);
        }
    // Wheel wells inside the bed over the rear tyres.
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * (s.bedWidth * 0.5f - s.wallThickness),
                    x1 = side * (s.wheelX - 0.2f);
        if (arch > s.floorTop)
            slab(t, "WheelWell", {std::min(x0, x1), s.floorTop, s.rearAxle - r - 0.1f},
                 {std::max(x0, x1), arch + 0.07f, s.rearAxle + r + 0.1f}, s.paint);
    }
}

void extras(Transform& t, const TruckShape& s) {
    const float front = s.cabZ + s.cabLength * 0.5f;
    const float back = s.cabZ - s.cabLength * 0.5f;
    switch (s.index) {
        case 1:
            // A light bar on the roof.
            slab(t, "LightBar", {-0.8f, s.cabTop + 0.06f, back + 0.5f},
                 {0.8f, s.cabTop + 0.16f, back + 0.65f}, kTrim);
            for (int i = 0; i < 4; ++i)
                lamp(t, "RoofLamp" + std::to_string(i),
                     {-0.7f + 0.4f * float(i) - 0.1f, s.cabTop + 0.07f, back + 0.65f},
                     {-0.7f + 0.4f * float(i) + 0.1f, s.cabTop + 0.15f, back + 0.68f}, kHeadLamp);
            break;
        case 2: {
            // A bull bar in front of the grille.
            const float bottom = std::max(0.45f, s.wheelRadius - 0.05f);
            for (float x : {-0.6f, 0.6f})
                slab(t, "BullBarUpright", {x - 0.05f, bottom - 0.1f, front + 0.2f},
                     {x + 0.05f, bottom + 0.6f, front + 0.3f}, kChrome);
            slab(t, "BullBarTop", {-0.65f, bottom + 0.55f, front + 0.2f},
                 {0.65f, bottom + 0.63f, front + 0.3f}, kChrome);
            break;
        }
        case 3:
            // Twin exhaust stacks behind the cab.
            for (float x : {-1.0f, 1.0f})
                Part(t, "Exhaust", PrimitiveShape::Cylinder, {x, s.cabTop - 0.1f, back - 0.12f},
                     {0.12f, 0.55f, 0.12f}, kChrome);
            break;
        default:
            // A spare wheel on the headboard.
            Part(t, "Spare", PrimitiveShape::Cylinder,
                 {0, s.floorTop + s.wallHeight * 0.55f, s.frontZ - 0.2f},
                 {s.wheelRadius * 1.6f, 0.1f, s.wheelRadius * 1.6f}, kTrim)
                .transform()
                .setLocalRotation(math::AngleAxis(90, Vec3(1, 0, 0)));
            break;
    }
}

}  // namespace

TruckShape TruckShapeOf(int storeIndex) {
    const int last = int(menu::kTrucks.size()) - 1;
    if (storeIndex < 0 || storeIndex > last) {
        Log::warning("Truck " + std::to_string(storeIndex) +
                     " is not in the vehicle store; using the first truck's shape.");
        storeIndex = 0;
    }
    const menu::TruckEntry& e = menu::kTrucks[std::size_t(storeIndex)];
    TruckShape s;
    s.index = storeIndex;
    s.paint = e.paint;
    s.wheelRadius = e.wheelRadius;
    // Longer trucks carry longer beds; the bed's centre stays 1.6 m behind the origin.
    s.bedLength = 3.6f + (e.length - 4.2f) * 0.6f;
    s.rearZ = -1.6f - s.bedLength * 0.5f;
    s.frontZ = s.rearZ + s.bedLength;
    s.cabZ = s.frontZ + 0.1f + s.cabLength * 0.5f;
    s.frontAxle = s.cabZ;
    // The bed and the ramp put the centre of mass well behind the cab, so the rear axle
    // sits near the bed's end to share the load evenly and keep the truck level.
    s.rearAxle = s.rearZ + 0.5f;
    // Springs scaled to the mass take 9.81 / 65 m of compression under the truck's weight
    // over 0.3 m of travel hung 0.1 m above the origin.
    s.riding = s.wheelRadius + 0.3f - 0.1f - 9.81f / 65.0f;
    return s;
}

void BuildTruckBody(Transform& parent, const TruckShape& shape) {
    cab(parent, shape);
    bed(parent, shape);
    fenders(parent, shape);
    extras(parent, shape);
}

void BuildRampModel(Transform& hinge, float span, float centreY) {
    const Color steel{0.3f, 0.3f, 0.32f, 1};
    for (float x : {-0.94f, 0.94f})
        Part(hinge, "Beam", PrimitiveShape::Box, {x, centreY, -span * 0.5f}, {0.12f, 0.12f, span},
             steel);
    for (int i = 0; i < 7; ++i)
        Part(hinge, "Slat", PrimitiveShape::Box, {0, centreY, -span * (0.06f + 0.147f * float(i))},
             {1.8f, 0.06f, 0.1f}, steel);
}

void BuildWheelModel(Transform& wheel, const TruckShape& shape, float outward) {
    const float r = shape.wheelRadius;
    const float side = outward < 0 ? -1.0f : 1.0f;
    // The tyre sits a little outboard of the spring mount so it shows beyond the bed.
    const float x = side * 0.12f;
    GameObject& tyre = Part(wheel, "Tyre", PrimitiveShape::Cylinder, {x, 0, 0},
                            {r * 2, 0.17f, r * 2}, {0.07f, 0.07f, 0.07f, 1});
    // A cylinder stands along y; the axle is x.
    tyre.transform().setLocalRotation(math::AngleAxis(90, Vec3(0, 0, 1)));
    GameObject& rim = Part(wheel, "Rim", PrimitiveShape::Cylinder, {x + side * 0.02f, 0, 0},
                           {r * 1.15f, 0.16f, r * 1.15f}, kChrome);
    rim.transform().setLocalRotation(math::AngleAxis(90, Vec3(0, 0, 1)));
    // A bar across the hub turns with the wheel, so the roll shows.
    Part(wheel, "Spoke", PrimitiveShape::Box, {x + side * 0.19f, 0, 0},
         {0.03f, r * 1.1f, r * 0.22f}, kTrim);
    Part(wheel, "Spoke", PrimitiveShape::Box, {x + side * 0.19f, 0, 0},
         {0.03f, r * 0.22f, r * 1.1f}, kTrim);
}

}  // namespace wh::content::vehicles
