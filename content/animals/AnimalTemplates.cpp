#include "content/animals/AnimalTemplates.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "content/animals/AnimalBodies.h"
#include "content/menu/DisplayModels.h"
#include "content/vehicles/TruckTemplates.h"
#include "game/animals/AnimalAnimationController.h"
#include "game/animals/AnimalCamera.h"
#include "game/animals/AnimalController.h"
#include "game/animals/DinoCharacterMovement.h"
#include "game/animals/DragonController.h"
#include "game/transport/PlayerScript.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace wh::content::animals {

namespace {

// Proportions of a four-legged animal, metres; the origin is between the feet on the
// ground and the animal faces +z. Every one fits a truck bed (2.2 m between walls).
struct Build {
    /// Template and display name.
    const char* name;
    /// Body box, metres along z, y and x.
    float bodyLength, bodyHeight, bodyWidth;
    /// Height of the body's underside above the ground (leg length).
    float legLength;
    /// How far the head sits above the body's top, metres.
    float neckRise;
    /// Head height, metres.
    float headSize;
    /// Colour of the body and the markings (forehead stripe, tail).
    Color coat, accent;
    /// Walking and running speeds, metres per second.
    float walkSpeed, runSpeed;
};

// One row per wild animal, in PlayerAnimal order.
// clang-format off
constexpr Build kWild[] = {
    {.name = "Buffalo", .bodyLength = 2.0f, .bodyHeight = 1.0f,  .bodyWidth = 1.0f, .legLength = 0.6f,  .neckRise = 0.2f, .headSize = 0.55f,
     .coat = {0.22f, 0.16f, 0.12f, 1}, .accent = {0.85f, 0.82f, 0.72f, 1}, .walkSpeed = 3.0f, .runSpeed = 5.0f},
    {.name = "Gazelle", .bodyLength = 1.3f, .bodyHeight = 0.55f, .bodyWidth = 0.5f, .legLength = 0.75f, .neckRise = 0.5f, .headSize = 0.3f,
     .coat = {0.78f, 0.55f, 0.3f, 1},  .accent = {0.95f, 0.92f, 0.85f, 1}, .walkSpeed = 3.5f, .runSpeed = 6.0f},
    {.name = "Zebra",   .bodyLength = 1.7f, .bodyHeight = 0.8f,  .bodyWidth = 0.7f, .legLength = 0.75f, .neckRise = 0.5f, .headSize = 0.4f,
     .coat = {0.92f, 0.92f, 0.9f, 1},  .accent = {0.08f, 0.08f, 0.08f, 1}, .walkSpeed = 3.0f, .runSpeed = 5.5f},
    {.name = "Rhino",   .bodyLength = 2.2f, .bodyHeight = 1.1f,  .bodyWidth = 1.1f, .legLength = 0.5f,  .neckRise = 0.1f, .headSize = 0.6f,
     .coat = {0.48f, 0.47f, 0.46f, 1}, .accent = {0.86f, 0.84f, 0.78f, 1}, .walkSpeed = 2.5f, .runSpeed = 4.0f},
};
// clang-format on
static_assert(std::size(kWild) == std::size_t(PlayerAnimal::Dino),
              "one row per wild PlayerAnimal, in enum order");

// The walkable dinosaur is built on its own (two legs, a tail) and only named here.
constexpr const char* kDinoName = "Dino";

AnimatorController walkerController() {
    AnimatorController c;
    c.addFloat("MoveSpeed", 0).addTrigger("Jump").addTrigger("Die").addTrigger("Attack");
    c.addState("Idle");
    return c;
}

// The animal's own view: behind and above, looking a little down, drawn under the
// vehicle camera whenever both are on.
void ownCamera(GameObject& animal, float behind, float above) {
    GameObject& cam = CreateObject("AnimalCamera", &animal.transform());
    cam.transform().setLocalPosition({0, above, -behind});
    cam.transform().setLocalRotation(math::Euler({15, 0, 0}));
    cam.addComponent<Camera>().depth = 0;
    animal.addComponent<AnimalCamera>()._animalCamera = cam;
}

CharacterController& capsule(GameObject& animal, float radius, float height) {
    auto& cc = animal.addComponent<CharacterController>();
    cc.radius = radius;
    cc.height = height;
    cc.center = {0, height * 0.5f + cc.skinWidth, 0};
    cc.stepOffset = 0.4f;
    cc.slopeLimit = 45.0f;
    return cc;
}

// The row's proportions on the four-legged body plan, dressed so each animal reads by
// its outline from any side: horns and a hump, horns and a pale rump, stripes and a
// standing mane, horns on the snout.
void playerBody(Transform& t, const Build& b) {
    const std::string_view name = b.name;
    const bool heavy = name == "Buffalo" || name == "Rhino";
    const float neckLength = std::max(0.35f, b.neckRise * 1.4f + 0.25f);
    const float rise =
        heavy ? -12.0f : glm::degrees(std::asin(std::min(0.95f, (b.neckRise + 0.2f) / neckLength)));
    const Color dark{0.08f, 0.07f, 0.06f, 1};
    // A slimmer barrel on longer legs keeps the row's overall height and reads less
    // like a box.
    const float legs = b.legLength + b.bodyHeight * 0.2f;
    const QuadrupedPlan plan{.length = b.bodyLength,
                             .depth = b.bodyHeight * 0.8f,
                             .width = b.bodyWidth,
                             .frontLeg = legs,
                             .backLeg = legs * (heavy ? 0.97f : 1.02f),
                             .legThick = b.bodyWidth * (heavy ? 0.24f : 0.2f),
                             .neckLength = neckLength,
                             .neckRise = rise,
                             .neckThick = b.bodyWidth * (heavy ? 0.55f : 0.36f),
                             .head = {b.headSize * 0.8f, b.headSize, b.headSize * 1.3f},
                             .muzzle = heavy ? 0.3f : 0.35f,
                             .earLength = b.headSize * 0.35f,
                             .earSpread = heavy ? 70.0f : 35.0f,
                             .tailLength = b.bodyLength * 0.3f,
                             .tailDroop = 70.0f,
                             .tailTuft = true,
                             .coat = b.coat,
                             .belly = name == "Zebra" ? b.coat : b.accent,
                             .dark = dark};
    BodyParts body = Quadruped(t, plan);
    if (name == "Buffalo") {
        Marking(*body.torso, "Hump", PrimitiveShape::Sphere, {0, 0.45f, 0.3f},
                {b.bodyWidth * 0.8f, b.bodyHeight * 0.45f, b.bodyLength * 0.35f}, b.coat);
        Marking(*body.skull, "Boss", PrimitiveShape::Box, {0, 0.52f, 0.1f},
                {b.headSize * 0.85f, 0.1f, b.headSize * 0.35f}, b.accent);
        HornPair(body, "Horn", {0.5f, 0.45f, 0.1f}, {1.0f, 0.35f, -0.1f}, 0.5f, 0.1f, b.accent);
    } else if (name == "Gazelle") {
        for (float side : {-0.51f, 0.51f})
            Marking(*body.torso, side < 0 ? "SideBandLeft" : "SideBandRight", PrimitiveShape::Box,
                    {side, -0.15f, 0}, {0.01f, 0.08f, b.bodyLength * 0.8f}, dark);
        Marking(*body.torso, "RumpPatch", PrimitiveShape::Box, {0, 0, -0.52f},
                {b.bodyWidth * 0.7f, b.bodyHeight * 0.6f, 0.02f}, b.accent);
        HornPair(body, "Horn", {0.3f, 0.5f, -0.1f}, {0.15f, 1.0f, -0.5f}, 0.4f, 0.04f, dark);
    } else if (name == "Zebra") {
        // Black rings round the body, the legs and the neck, and a standing black mane.
        Bands(*body.torso, 9, -0.44f, 0.44f, 0.07f, b.accent);
        LegBands(body, 3, 0.05f, b.accent);
        if (body.throat)
            for (int i = 0; i < 4; ++i)
                menu::Part(*body.throat, "NeckStripe" + std::to_string(i), PrimitiveShape::Box,
                           {0, -0.7f + 0.45f * float(i), 0},
                           {1.1f, 0.07f / body.throat->localScale().y, 1.1f}, b.accent);
        Mane(body, 0.14f, b.accent);
        // Bars across the rump and a dark muzzle, for the view from behind and in front.
        for (int i = 0; i < 3; ++i)
            Marking(*body.torso, "RumpStripe" + std::to_string(i), PrimitiveShape::Box,
                    {0, -0.3f + 0.28f * float(i), -0.56f}, {b.bodyWidth * 0.9f, 0.06f, 0.02f},
                    b.accent);
        if (Transform* muzzle = body.head->find("Muzzle"))
            if (auto* mesh = muzzle->gameObject().getComponent<MeshRenderer>())
                mesh->sharedMaterial().setColor(Color{0.15f, 0.14f, 0.14f, 1});
        Marking(*body.skull, "Blaze", PrimitiveShape::Box, {0, 0.5f, 0.1f},
                {b.headSize * 0.5f, 0.03f, b.headSize}, b.accent);
    } else if (name == "Rhino") {
        NoseHorns(body, 0.5f, 0.25f, b.accent);
        // Folds of skin over the shoulders and the hips.
        Bands(*body.torso, 2, -0.3f, 0.3f, 0.05f,
              Color{b.coat.r * 0.8f, b.coat.g * 0.8f, b.coat.b * 0.8f, 1});
    }
}

GameObject& wildAnimal(const Build& b) {
    GameObject& animal = CreateTemplate(b.name);
    animal.setTag(vehicles::kAnimalTag);
    Transform& t = animal.transform();
    animal.addComponent<PlayerScript>(PlayerType::Animal);
    const float radius = 0.65f;
    const float height = b.legLength + b.bodyHeight + b.neckRise + b.headSize;
    capsule(animal, radius, height);

    playerBody(t, b);

    auto& walk = animal.addComponent<AnimalController>();
    walk.WalkSpeed = b.walkSpeed;
    walk.RunSpeed = b.runSpeed;
    animal.addComponent<Animator>(walkerController());
    animal.addComponent<AnimalAnimationController>();
    ownCamera(animal, 6.0f, 3.0f);
    return animal;
}

// The walkable dinosaur: a two-legged body with a long tail, small enough for a bed.
GameObject& dinosaur() {
    GameObject& dino = CreateTemplate(kDinoName);
    dino.setTag(vehicles::kAnimalTag);
    Transform& t = dino.transform();
    dino.addComponent<PlayerScript>(PlayerType::Animal);
    capsule(dino, 0.65f, 2.2f);

    AnimatorController walker;
    walker.addTrigger("jump").addFloat("Forward", 0).addTrigger("Dead");
    walker.addState("Idle");
    dino.addComponent<Animator>(walker);
    dino.addComponent<AudioSource>().playOnAwake = false;

    auto& dragon = dino.addComponent<DragonController>();
    dragon.movement_Speed = 4.0f;
    dragon.rotation_Speed = 1.5f;

    const Color skin{0.3f, 0.45f, 0.22f, 1};
    const Color belly{0.75f, 0.7f, 0.45f, 1};
    GameObject& model = CreateObject("Model", &t);
    Transform& m = model.transform();
    menu::Part(m, "Body", PrimitiveShape::Sphere, {0, 1.3f, 0}, {1.0f, 1.0f, 1.6f}, skin);
    menu::Part(m, "Belly", PrimitiveShape::Sphere, {0, 1.15f, 0.2f}, {0.8f, 0.7f, 1.0f}, belly);
    menu::Part(m, "Neck", PrimitiveShape::Cylinder, {0, 1.75f, 0.6f}, {0.35f, 0.35f, 0.35f}, skin);
    menu::Part(m, "Head", PrimitiveShape::Box, {0, 2.05f, 0.85f}, {0.45f, 0.45f, 0.75f}, skin);
    menu::Part(m, "Tail", PrimitiveShape::Box, {0, 1.25f, -1.2f}, {0.3f, 0.3f, 1.3f}, skin);
    for (float x : {-0.3f, 0.3f})
        menu::Part(m, "Leg", PrimitiveShape::Cylinder, {x, 0.45f, 0}, {0.25f, 0.45f, 0.25f}, skin);
    AnimatorController stride;
    stride.addFloat("Forward", 0).addState("Idle");
    model.addComponent<Animator>(stride);
    model.addComponent<DinoCharacterMovement>().AniamlParentObject = dino;

    ownCamera(dino, 7.0f, 3.5f);
    return dino;
}

}  // namespace

const char* AnimalName(PlayerAnimal kind) {
    if (kind == PlayerAnimal::Dino) return kDinoName;
    const int i = int(kind);
    if (i < 0 || i >= int(std::size(kWild))) return "Animal";
    return kWild[std::size_t(i)].name;
}

GameObject& BuildAnimalTemplate(PlayerAnimal kind) {
    if (kind == PlayerAnimal::Dino) return dinosaur();
    const int i = int(kind);
    if (i < 0 || i >= int(std::size(kWild))) {
        Log::warning("Unknown player animal " + std::to_string(i) + "; building a buffalo.");
        return wildAnimal(kWild[0]);
    }
    return wildAnimal(kWild[std::size_t(i)]);
}

}  // namespace wh::content::animals
