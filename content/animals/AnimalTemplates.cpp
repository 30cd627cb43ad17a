#include "content/animals/AnimalTemplates.h"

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
    const char* name;
    float bodyLength, bodyHeight, bodyWidth;
    /// Height of the body's underside above the ground (leg length).
    float legLength;
    float neckRise;
    float headSize;
    Color coat, accent;
    float walkSpeed, runSpeed;
};

constexpr Build kWild[] = {
    {"Buffalo",
     2.0f,
     1.0f,
     1.0f,
     0.6f,
     0.2f,
     0.55f,
     {0.22f, 0.16f, 0.12f, 1},
     {0.85f, 0.82f, 0.72f, 1},
     3.0f,
     5.0f},
    {"Gazelle",
     1.3f,
     0.55f,
     0.5f,
     0.75f,
     0.5f,
     0.3f,
     {0.78f, 0.55f, 0.3f, 1},
     {0.95f, 0.92f, 0.85f, 1},
     3.5f,
     6.0f},
    {"Zebra",
     1.7f,
     0.8f,
     0.7f,
     0.75f,
     0.5f,
     0.4f,
     {0.92f, 0.92f, 0.9f, 1},
     {0.08f, 0.08f, 0.08f, 1},
     3.0f,
     5.5f},
    {"Rhino",
     2.2f,
     1.1f,
     1.1f,
     0.5f,
     0.1f,
     0.6f,
     {0.48f, 0.47f, 0.46f, 1},
     {0.86f, 0.84f, 0.78f, 1},
     2.5f,
     4.0f},
};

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

GameObject& wildAnimal(const Build& b) {
    GameObject& animal = CreateTemplate(b.name);
    animal.setTag(vehicles::kAnimalTag);
    Transform& t = animal.transform();
    animal.addComponent<PlayerScript>(PlayerType::Animal);
    const float radius = 0.65f;
    const float height = b.legLength + b.bodyHeight + b.neckRise + b.headSize;
    capsule(animal, radius, height);

    GameObject& model = CreateObject("Model", &t);
    Transform& m = model.transform();
    const float bodyY = b.legLength + b.bodyHeight * 0.5f;
    menu::Part(m, "Body", PrimitiveShape::Box, {0, bodyY, 0},
               {b.bodyWidth, b.bodyHeight, b.bodyLength}, b.coat);
    const float legX = b.bodyWidth * 0.5f - 0.1f;
    const float legZ = b.bodyLength * 0.5f - 0.15f;
    for (float x : {-legX, legX})
        for (float z : {-legZ, legZ})
            menu::Part(m, "Leg", PrimitiveShape::Cylinder, {x, b.legLength * 0.5f, z},
                       {0.16f, b.legLength * 0.5f, 0.16f}, b.coat);
    const float headZ = b.bodyLength * 0.5f + b.headSize * 0.3f;
    const float headY = b.legLength + b.bodyHeight + b.neckRise;
    menu::Part(m, "Neck", PrimitiveShape::Box,
               {0, (bodyY + headY) * 0.5f + 0.1f, b.bodyLength * 0.5f - 0.1f},
               {b.bodyWidth * 0.4f, b.neckRise + b.bodyHeight * 0.5f, 0.3f}, b.coat);
    menu::Part(m, "Head", PrimitiveShape::Box, {0, headY, headZ},
               {b.headSize * 0.8f, b.headSize, b.headSize * 1.3f}, b.coat);
    menu::Part(m, "Mark", PrimitiveShape::Box, {0, headY + b.headSize * 0.55f, headZ},
               {b.headSize * 0.9f, 0.08f, 0.12f}, b.accent);
    menu::Part(m, "Tail", PrimitiveShape::Cylinder,
               {0, bodyY + b.bodyHeight * 0.2f, -b.bodyLength * 0.5f - 0.15f},
               {0.06f, 0.25f, 0.06f}, b.accent);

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
    GameObject& dino = CreateTemplate("Dino");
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
    switch (kind) {
        case PlayerAnimal::Buffalo:
            return "Buffalo";
        case PlayerAnimal::Gazelle:
            return "Gazelle";
        case PlayerAnimal::Zebra:
            return "Zebra";
        case PlayerAnimal::Rhino:
            return "Rhino";
        case PlayerAnimal::Dino:
            return "Dino";
    }
    return "Animal";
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
