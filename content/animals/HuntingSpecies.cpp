// Design: each species is a body of coloured primitives under "Model" (built by the
// body plans in AnimalBodies) plus hit zones that are children of the very parts they
// cover, with unit-sized colliders, so a zone always matches its part's drawn size
// whatever its scale. Legs, arms and the neck are pivots at the joint (hip, shoulder,
// neck base) with the mesh below them: the desktop poser turns a pivot about its own
// origin, which swings the whole limb; both segments of a jointed leg carry its zone.
#include "content/animals/HuntingSpecies.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/animals/AnimalBodies.h"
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
    // Row i must hold the species whose enum value is i. If the Cheetah and Dromedary rows were
    // swapped, the check would stop at i = 1, where it finds kind 2.
    for (int i = 0; i < kHuntingSpeciesCount; ++i)
        if (int(kSpecies[std::size_t(i)].kind) != i) return false;
    return true;
}
// The order is checked at compile time because StatsOf() uses the enum value as a bare index into
// the table, and SpeciesSlot() returns a row's kind as its slot. A misplaced row would give a
// species another one's health, speeds and body size.
static_assert(rowsInSlotOrder(), "one row per species, in objective-slot order");

// Hit-zone suffixes.
constexpr int kBody = 0, kHead = 1, kFrontLeg = 2, kBackLeg = 3, kRear = 4;
// A leg shot hurts less than a body shot; head zones keep their own default.
constexpr float kLegMult = 0.5f;

// ---------------------------------------------------------------------------------
// Zones

using Body = BodyParts;
using menu::Part;

// The zone hangs under the drawn part, so it takes on that part's position, rotation and scale and
// follows it when the limb is posed. Its layer differs from the body layer that
// MakeHuntingSpecies() gives the root, which lets a query ask for zones or for bodies separately.
GameObject& zoneObject(Transform& part, const char* name) {
    GameObject& z = CreateObject(name, &part);
    z.setLayer(kHitZoneLayer);
    return z;
}

// A body zone covering the unit box of part between unit z from and to.
void boxZone(Transform& part, const char* name, int suffix, float mult = 1.0f, float zFrom = -0.5f,
             float zTo = 0.5f) {
    GameObject& z = zoneObject(part, name);
    // The collider is centred midway between the two ends and is as deep as their difference. A
    // zone from -0.1 to 0.5 gets its centre at z = 0.2 and a depth of 0.6. zFrom must be the
    // smaller value, or the depth turns negative.
    z.addComponent<BoxCollider>(Vec3{0, 0, (zFrom + zTo) * 0.5f}, Vec3{1, 1, zTo - zFrom});
    auto& hit = z.addComponent<Hit_Body>();
    hit.Suffix = suffix;
    hit.DamageMult = mult;
}

// Neither a suffix nor a multiplier is set here, unlike in boxZone() and limbZone(), so head
// damage is tuned in Hit_Head and not in this file.
void headZone(Transform& head) {
    GameObject& z = zoneObject(head, "HitHead");
    z.addComponent<BoxCollider>(Vec3{0, 0, 0}, Vec3{1, 1, 1});
    z.addComponent<Hit_Head>();
}

// A capsule zone along a unit cylinder part (2 units tall, 1 across).
void limbZone(Transform& limb, const char* name, int suffix, float mult = kLegMult) {
    GameObject& z = zoneObject(limb, name);
    auto& c = z.addComponent<CapsuleCollider>();
    // These are the dimensions of the unscaled cylinder primitive, so the part's own scale turns
    // them into the limb's real thickness and length. Metres written here would be scaled a second
    // time.
    c.radius = 0.5f;
    c.height = 2.0f;
    c.direction = CapsuleAxis::Y;
    auto& hit = z.addComponent<Hit_Body>();
    hit.Suffix = suffix;
    hit.DamageMult = mult;
}

// Both segments of every limb in a list carry the limb's zone.
void limbZones(const std::vector<Transform*>& uppers, const std::vector<Transform*>& lowers,
               const char* const* names, const int* suffixes) {
    // The four lists are matched by index. The names and suffixes are plain pointers without a
    // length, so the caller must supply at least one entry for each upper segment, in the order in
    // which the body plan stores its limbs.
    for (std::size_t i = 0; i < uppers.size(); ++i) {
        limbZone(*uppers[i], names[i], suffixes[i]);
        // The list of lower segments may be shorter than that of the upper ones; a limb without
        // one gets a single zone. When both segments exist they share name and suffix, so a hit on
        // the shin counts the same as one on the thigh.
        if (i < lowers.size()) limbZone(*lowers[i], names[i], suffixes[i]);
    }
}

// A four-legged body with its zones: the torso's front and rear, the head, the legs
// and a long neck.
Body quadruped(Transform& root, const QuadrupedPlan& q) {
    // The body has to exist before the zones, since each zone becomes a child of one of its parts.
    // The torso and the skull are used without a check, so the plan must supply both; the neck is
    // tested further down.
    Body b = Quadruped(root, q);
    // The torso is split at unit z = -0.1, and the two boxes share that plane without overlapping:
    // the front 60 percent counts as body and the back 40 percent as rear. Moving the split means
    // changing both calls, or a gap or a double zone appears.
    boxZone(*b.torso, "HitBody", kBody, 1.0f, -0.1f, 0.5f);
    boxZone(*b.torso, "HitRear", kRear, 1.0f, -0.5f, -0.1f);
    headZone(*b.skull);
    // The order runs round the animal, front left, front right, back right, back left, so the
    // right leg comes first in the back pair. Names and suffixes are matched to the legs by
    // position alone, and sorting this list would mislabel the back legs.
    static constexpr const char* kLegs[] = {"HitLegFrontLeft", "HitLegFrontRight",
                                            "HitLegBackRight", "HitLegBackLeft"};
    static constexpr int kLegSuffix[] = {kFrontLeg, kFrontLeg, kBackLeg, kBackLeg};
    limbZones(b.upperLegs, b.lowerLegs, kLegs, kLegSuffix);
    // A short neck gets no zone of its own. Among the plans below, the dromedary's (1.0) and the
    // giraffe's (2.1) pass the limit, while the others are 0.4 or shorter. The multiplier is given
    // as 1 because limbZone() would otherwise apply the reduced leg damage.
    if (b.throat && q.neckLength > 0.6f) limbZone(*b.throat, "HitNeck", kBody, 1.0f);
    return b;
}

// A two-legged body with its zones; the tail's base counts as the rear.
Body biped(Transform& root, const BipedPlan& s) {
    Body b = Biped(root, s);
    // The split lies further back than on a four-legged body: 70 percent of the torso counts as
    // body and 30 percent as rear, with the tail adding to the rear below.
    boxZone(*b.torso, "HitBody", kBody, 1.0f, -0.2f, 0.5f);
    boxZone(*b.torso, "HitRear", kRear, 1.0f, -0.5f, -0.2f);
    headZone(*b.skull);
    static constexpr const char* kLegs[] = {"HitLegLeft", "HitLegRight"};
    // A two-legged animal has its legs reported as back legs and its arms, further down, as front
    // legs, so the suffixes stay the same set for both body plans. Both kinds of limb take the
    // default multiplier of 0.5.
    static constexpr int kLegSuffix[] = {kBackLeg, kBackLeg};
    limbZones(b.upperLegs, b.lowerLegs, kLegs, kLegSuffix);
    static constexpr const char* kArms[] = {"HitArmLeft", "HitArmRight"};
    static constexpr int kArmSuffix[] = {kFrontLeg, kFrontLeg};
    limbZones(b.upperArms, b.lowerArms, kArms, kArmSuffix);
    // The plan may leave the tail out, hence the test. The zone covers the tail part's full length
    // and keeps the multiplier of 1, so a tail hit is not reduced the way a leg hit is.
    if (b.tail) boxZone(*b.tail, "HitTail", kRear);
    return b;
}

// ---------------------------------------------------------------------------------
// The species

Body buffalo(Transform& root) {
    // The neck's angle is in degrees above level, so the negative value in this plan makes the
    // head hang below the shoulders. The horns and the boss share one colour to read as a single
    // piece.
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
                              .muzzle = 0.3f,
                              .earLength = 0.18f,
                              .earSpread = 80.0f,
                              .tailLength = 0.7f,
                              .tailTuft = true,
                              .coat = coat,
                              .belly = coat,
                              .dark = {0.06f, 0.05f, 0.05f}});
    // A heavy hump over the shoulders and horns that sweep out and up.
    Marking(*b.torso, "Hump", PrimitiveShape::Sphere, {0, 0.45f, 0.3f}, {0.9f, 0.5f, 0.9f}, coat);
    // A marking is placed in the part's unit box, whose faces lie at 0.5, so 0.52 puts the boss at
    // the very top of the skull. Its width of 0.62 is slightly more than the head's 0.6, which
    // lets it show past both sides.
    Marking(*b.skull, "Boss", PrimitiveShape::Box, {0, 0.52f, 0.1f}, {0.62f, 0.12f, 0.25f}, horn);
    HornPair(b, "Horn", {0.5f, 0.45f, 0.1f}, {1.0f, 0.35f, -0.1f}, 0.55f, 0.12f, horn);
    return b;
}

// The slimmest of the predators' plans, with equal front and back legs for a level back. Its neck
// of 0.3 stays under the limit in quadruped(), so the hit zones are the torso, the head and the
// legs.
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
                              .muzzle = 0.2f,
                              .earLength = 0.07f,
                              .earSpread = 35.0f,
                              .tailLength = 0.8f,
                              .tailDroop = 35.0f,
                              .tailTuft = true,
                              .paws = true,
                              .coat = coat,
                              .belly = belly,
                              .dark = spot});
    Spots(*b.torso, 15, 0.07f, spot);
    // At z = 0.52 the marks sit just in front of the skull's front face at 0.5. Placed at 0.5 or
    // less, such a thin box would sink into the head.
    Marking(*b.skull, "TearMarks", PrimitiveShape::Box, {0, -0.1f, 0.52f}, {0.2f, 0.04f, 0.02f},
            spot);
    return b;
}

// The neck of 1.0 is long enough for quadruped() to add its "HitNeck" zone. The hump is only a
// marking: no zone is added for it here, although it rises above the torso's box.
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
                              .muzzle = 0.3f,
                              .earLength = 0.08f,
                              .earSpread = 40.0f,
                              .tailLength = 0.5f,
                              .tailTuft = true,
                              .coat = coat,
                              .belly = belly,
                              .dark = {0.35f, 0.25f, 0.16f}});
    // One hump, high in the middle of the back.
    Marking(*b.torso, "Hump", PrimitiveShape::Sphere, {0, 0.6f, 0}, {0.65f, 0.8f, 0.9f}, coat);
    return b;
}

// Light legs, a thin raised neck and a small head set the outline. The neck of 0.4 gets no zone of
// its own, which leaves a gap between the torso zone and the head zone.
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
                              .muzzle = 0.3f,
                              .earLength = 0.12f,
                              .earSpread = 40.0f,
                              .tailLength = 0.15f,
                              .tailTuft = true,
                              .coat = coat,
                              .belly = belly,
                              .dark = dark});
    // The dark side band, a white rump and two thin ringed horns swept back.
    for (float side : {-0.51f, 0.51f})
        Marking(*b.torso, side < 0 ? "SideBandLeft" : "SideBandRight", PrimitiveShape::Box,
                {side, -0.15f, 0}, {0.01f, 0.07f, 0.8f}, dark);
    // The patch is centred behind the torso's rear face at z = -0.5, just as the side bands use
    // 0.51 to lie outside its flanks. A marking exactly on a face would flicker against it or be
    // hidden.
    Marking(*b.torso, "RumpPatch", PrimitiveShape::Box, {0, 0, -0.52f}, {0.24f, 0.28f, 0.02f},
            belly);
    // The first vector is the horn's root on the head and the second its direction, here up and
    // well back. The buffalo uses the same helper with a mostly sideways direction, and the
    // triceratops with one that points forward.
    HornPair(b, "Horn", {0.3f, 0.5f, -0.1f}, {0.15f, 1.0f, -0.5f}, 0.35f, 0.035f, dark);
    return b;
}

// Front legs of 1.9, a body depth of 0.85 and a neck rising 2.1 * sin(68 degrees), about 1.95, add
// up to 4.7 m, close to the 4.8 m in the species table. The capsule is sized from the table and
// not from this plan, so change the two together.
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
                              .muzzle = 0.3f,
                              .earLength = 0.12f,
                              .earSpread = 70.0f,
                              .tailLength = 0.9f,
                              .tailTuft = true,
                              .coat = coat,
                              .belly = coat,
                              .dark = {0.25f, 0.15f, 0.08f}});
    Spots(*b.torso, 15, 0.28f, patch, "Patch");
    // The patches climb the neck in steps of 0.2, from -0.8 to 0.8 on the cylinder's axis of -1 to
    // 1, while i % 3 cycles through left, right and front. For example, i = 4 lands on the right
    // side at height 0, and each side ends up with three.
    if (b.throat) {
        // Patches down both sides and the front of the neck (the cylinder's axis is its y).
        for (int i = 0; i < 9; ++i)
            Marking(*b.throat, "NeckPatch" + std::to_string(i), PrimitiveShape::Box,
                    {i % 3 == 0 ? -0.5f : (i % 3 == 1 ? 0.5f : 0.0f), -0.8f + 0.2f * float(i),
                     i % 3 == 2 ? 0.5f : 0.0f},
                    {0.14f, 0.18f, 0.14f}, patch);
    }
    Mane(b, 0.1f, patch);
    // Two ossicones with dark tufts.
    HornPair(b, "Ossicone", {0.3f, 0.5f, -0.25f}, {0.1f, 1.0f, -0.1f}, 0.22f, 0.05f, patch);
    return b;
}

// The front legs are 0.27 m longer than the back ones on a body 1.2 m long, which is a slope of
// about 13 degrees. Evening out the leg lengths would lose the outline that tells this animal from
// the other predators.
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
                              .muzzle = 0.35f,
                              .earLength = 0.12f,
                              .earSpread = 25.0f,
                              .tailLength = 0.3f,
                              .tailTuft = true,
                              .paws = true,
                              .coat = coat,
                              .belly = coat,
                              .dark = dark});
    Spots(*b.torso, 9, 0.09f, dark);
    // This crest is a child of the torso, so it tilts with the sloping back. Its centre at 0.52
    // lies above the torso's top face, and the offset of 0.2 along z moves it towards the
    // shoulders.
    Marking(*b.torso, "Mane", PrimitiveShape::Box, {0, 0.52f, 0.2f}, {0.08f, 0.08f, 0.7f}, dark);
    return b;
}

// A low, broad body with a thick neck too short for a zone of its own. The stripes on the torso
// and legs are added after quadruped() has placed the zones, so restyling them leaves the hit
// areas alone.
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
                              .muzzle = 0.25f,
                              .earLength = 0.09f,
                              .earSpread = 40.0f,
                              .tailLength = 0.9f,
                              .tailDroop = 30.0f,
                              .tailTuft = true,
                              .paws = true,
                              .coat = coat,
                              .belly = belly,
                              .dark = stripe});
    // The range is given in the torso's unit length and stays inside -0.5 to 0.5, which keeps
    // every ring on the body. The front end stops a little earlier, at 0.4.
    Bands(*b.torso, 7, -0.42f, 0.4f, 0.06f, stripe);
    LegBands(b, 2, 0.04f, stripe);
    Marking(*b.skull, "Stripe", PrimitiveShape::Box, {0, 0.5f, 0}, {0.3f, 0.02f, 0.05f}, stripe);
    Marking(*b.skull, "Chin", PrimitiveShape::Box, {0, -0.4f, 0.3f}, {0.3f, 0.1f, 0.2f}, belly);
    return b;
}

// Upright: short thick legs, a broad torso, long arms reaching the ground.
Body gorilla(Transform& root) {
    const Color fur{0.2f, 0.2f, 0.22f}, silver{0.6f, 0.6f, 0.63f};
    // Only the colours are given, so all proportions come from the ape plan's defaults. The radius
    // of 0.55 and the height of 1.8 in the species table have to suit those defaults.
    Body b = Ape(root, {.fur = fur, .face = {0.32f, 0.27f, 0.24f}});
    // This body goes through neither quadruped() nor biped(), so it places its zones itself. Being
    // upright, it uses the whole hips box as the rear and the whole torso box as the body, instead
    // of cutting one torso along z.
    boxZone(*b.hips, "HitRear", kRear);
    boxZone(*b.torso, "HitBody", kBody);
    headZone(*b.skull);
    static constexpr const char* kLegs[] = {"HitLegLeft", "HitLegRight"};
    static constexpr int kLegSuffix[] = {kBackLeg, kBackLeg};
    limbZones(b.upperLegs, b.lowerLegs, kLegs, kLegSuffix);
    static constexpr const char* kArms[] = {"HitArmLeft", "HitArmRight"};
    static constexpr int kArmSuffix[] = {kFrontLeg, kFrontLeg};
    limbZones(b.upperArms, b.lowerArms, kArms, kArmSuffix);
    // The saddle lies at z = -0.51, just behind the torso's back face, because the animal faces
    // +z.
    Marking(*b.torso, "Saddle", PrimitiveShape::Box, {0, 0.1f, -0.51f}, {0.6f, 0.4f, 0.02f},
            silver);
    return b;
}

Body velociraptor(Transform& root, bool variant) {
    const Color skin = variant ? Color{0.3f, 0.38f, 0.46f} : Color{0.5f, 0.42f, 0.25f};
    const Color belly = variant ? Color{0.78f, 0.8f, 0.82f} : Color{0.85f, 0.78f, 0.6f};
    const Color dark = variant ? Color{0.1f, 0.12f, 0.2f} : Color{0.25f, 0.16f, 0.08f};
    // The variant is the same body 15 percent larger: the hip rises from 0.95 to about 1.09 and
    // the tail grows from 1.7 to about 1.96. The angles in the plan are not multiplied, since
    // scaling them would change the pose. The capsule does not follow k; its size comes from the
    // variant's own table row.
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
                          .belly = belly,
                          .dark = dark});
    Bands(*b.torso, 4, -0.35f, 0.35f, 0.05f, dark);
    if (variant) {
        // The variant wears a red crest along its skull.
        Marking(*b.skull, "Crest", PrimitiveShape::Box, {0, 0.55f, -0.1f}, {0.04f, 0.12f, 0.4f},
                {0.75f, 0.12f, 0.1f});
    }
    return b;
}

// The frill and the horns hang on the head pivot or the skull as decoration, and headZone() covers
// the skull box alone. No zone is added for the frill, wide as it is. The plan sets the ear length
// to zero because the frill and horns make up the outline.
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
                              .muzzle = 0.25f,
                              .earLength = 0.0f,
                              .tailLength = 1.8f,
                              .tailDroop = 20.0f,
                              .coat = skin,
                              .belly = belly,
                              .dark = {0.2f, 0.2f, 0.16f}});
    // The frill: a wide shield behind the skull; three horns, two long over the eyes.
    Part(*b.head, "Frill", PrimitiveShape::Cylinder, {0, 0.6f, -0.55f}, {2.3f, 0.06f, 1.9f}, frill)
        .transform()
        .setLocalRotation(math::AngleAxis(-60.0f, Vec3(1, 0, 0)));
    // The direction is mostly +z with a little lift, so these two point forward over the snout. At
    // a length of 1.0 they are more than twice as long as the nose horn.
    HornPair(b, "BrowHorn", {0.28f, 0.45f, 0.2f}, {0.08f, 0.45f, 1.0f}, 1.0f, 0.14f, horn);
    // The direction is normalised before it is passed on: (0, 1, 0.5) has a length of about 1.12
    // and becomes (0, 0.89, 0.45), which leans about 27 degrees forward from upright. The 0.45
    // that follows can then stand for the horn's length by itself.
    Strut(*b.head, "NoseHorn", {0, 0.25f, 0.65f}, glm::normalize(Vec3{0, 1.0f, 0.5f}), 0.45f, 0.14f,
          horn);
    return b;
}

// With the hip at 2.4 the jaws end up far above the ground, which is why jaws() treats this
// species differently from the other predators.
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
                          .belly = belly,
                          .dark = {0.15f, 0.12f, 0.08f}});
    // At 0.92 the row of teeth is slightly wider than the 0.9 of the head, so it shows as a thin
    // line along both cheeks instead of vanishing inside the skull.
    Marking(*b.skull, "Teeth", PrimitiveShape::Box, {0, -0.2f, 0.3f}, {0.92f, 0.08f, 0.9f}, teeth);
    Marking(*b.skull, "Brow", PrimitiveShape::Box, {0, 0.5f, 0.05f}, {0.95f, 0.1f, 0.3f},
            Color{0.25f, 0.2f, 0.12f});
    return b;
}

// The switch has no default label, so a compiler that warns about unhandled enum values can point
// out a species added without a builder. Both velociraptors share one builder and differ only in
// the flag.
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
    // Reached only for a value outside the enum. The choice matches the fallback row in StatsOf(),
    // so an unknown species would get a body and statistics that belong together.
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
    // The parameter names are matched as text with those the gameplay scripts set, so renaming one
    // here means renaming it there too.
    c.addFloat("MoveVelocity")
        .addInt("State")
        .addTrigger("Attack")
        .addTrigger("Hit")
        .addTrigger("Dead")
        .addBool("EatFood");
    // The first four states loop. Attack, Hit and Dead play once: the first two are sent back to
    // Idle below, while Dead is given no way out, so the animal stays down.
    c.addState("Idle", 1.0f, true)
        .addState("Walk", 1.0f, true)
        .addState("Run", 0.6f, true)
        .addState("Eat", 2.0f, true)
        .addState("Attack", 0.5f, false)
        .addState("Hit", 0.4f, false)
        .addState("Dead", 2.0f, false);
    c.defaultState = "Idle";
    // Both comparisons are strict, so a speed of exactly 0.1 satisfies neither and the animal
    // keeps its current state. A "State" of 0 means walking and any other value counts as running.
    const C moving = C::greater("MoveVelocity", 0.1f), still = C::less("MoveVelocity", 0.1f);
    const C walking = C::equals("State", 0), running = C::notEquals("State", 0);
    // Attack and Hit are in the list themselves, so a shot can interrupt a bite and a new bite can
    // follow a flinch at once. A new live state must be added here, or the animal could neither
    // bite nor flinch while in it.
    for (const char* live : {"Idle", "Walk", "Run", "Eat", "Attack", "Hit"}) {
        c.addTransition(live, "Attack", {C::trigger("Attack")}, 0.05f);
        c.addTransition(live, "Hit", {C::trigger("Hit")}, 0.05f);
    }
    c.addTransition("Idle", "Walk", {moving, walking}, 0.2f);
    c.addTransition("Idle", "Run", {moving, running}, 0.2f);
    c.addTransition("Eat", "Walk", {moving, walking}, 0.2f);
    c.addTransition("Eat", "Run", {moving, running}, 0.2f);
    // Once under way, only "State" decides between walking and running. At speed 2, "State" 0
    // takes Idle to Walk, a change to 1 moves it on to Run, and a speed below 0.1 returns it to
    // Idle.
    c.addTransition("Walk", "Run", {running}, 0.2f);
    c.addTransition("Run", "Walk", {walking}, 0.2f);
    c.addTransition("Walk", "Idle", {still}, 0.2f);
    c.addTransition("Run", "Idle", {still}, 0.2f);
    // Grazing starts from Idle alone, so a walking animal has to stop first. It may walk or run
    // straight out of Eat while "EatFood" is still true; when it stops again it passes through
    // Idle and goes back to grazing.
    c.addTransition("Idle", "Eat", {C::isTrue("EatFood")}, 0.3f);
    c.addTransition("Eat", "Idle", {C::isFalse("EatFood")}, 0.3f);
    // An exit time of 1 lets the clip play to its end, and no condition is needed to leave. An
    // animal that is still moving then goes from Idle on to Walk or Run.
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
    // The jaws are parented to the animal's root and not to its head, so the position must be in
    // the root's space, and posing the head does not carry the bite along.
    GameObject& j = CreateObject(kJawsName, &animal.transform());
    j.setLayer(kAnimalBodyLayer);
    j.transform().setLocalPosition(at);
    if (s.kind == HuntingSpecies::Tyrannosaurus) {
        // A positive turn about x tips the forward axis down: 55 degrees gives about 0.57 ahead
        // for every 0.82 down. A ray from 3 m up would meet flat ground about 2.1 m in front of
        // the jaws.
        j.transform().setLocalRotation(math::AngleAxis(55.0f, Vec3(1, 0, 0)));
        j.addComponent<AnimalAttackDamageScript>();
    } else {
        auto& zone = j.addComponent<SphereCollider>(Vec3{0, 0, 0}, 0.5f);
        // As a trigger, the sphere reports what it overlaps without pushing it away.
        zone.isTrigger = true;
        j.addComponent<AggressiveAttack>();
    }
    // Both kinds of jaws get the senses on the same object as the bite, so switching that object
    // off at death ends both together.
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
    // The root's origin is on the ground between the feet, so the capsule is raised by half its
    // height, plus the skin width to keep its lower end clear of the surface. The giraffe's centre
    // lies at 2.4 plus the skin.
    cc.center = {0, s.height * 0.5f + cc.skinWidth, 0};
    // Small animals get a lower step: the hyena, 1.0 m tall, climbs 0.3 m. From a height of about
    // 1.33 m upwards the cap of 0.4 applies.
    cc.stepOffset = std::min(0.4f, s.height * 0.3f);
    cc.slopeLimit = 45.0f;
}

}  // namespace

const std::array<SpeciesStats, kHuntingSpeciesCount>& AllSpeciesStats() {
    return kSpecies;
}

// This never fails: a value outside the table logs a warning and yields row 0. The returned row's
// kind can therefore differ from the one asked for, and callers should go on with the row's.
const SpeciesStats& StatsOf(HuntingSpecies kind) {
    const int i = int(kind);
    if (i < 0 || i >= kHuntingSpeciesCount) {
        Log::warning("Unknown hunting species " + std::to_string(i) + "; using the buffalo.");
        return kSpecies[0];
    }
    return kSpecies[std::size_t(i)];
}

// The name has to match the table's spelling exactly, including case. "Dromader" gives 2, while
// "Dromedary" matches no row and gives -1, which the caller must check before using the result as
// an index.
int SpeciesSlot(std::string_view animalName) {
    for (const SpeciesStats& s : kSpecies)
        if (animalName == s.animalName) return int(s.kind);
    return -1;
}

// Everything about the animal is derived from one table row, so its capsule, navigation agent,
// health and AI agree with each other. The body is built before the jaws because the jaws'
// position comes from it.
GameObject& MakeHuntingSpecies(HuntingSpecies kind) {
    const SpeciesStats& s = StatsOf(kind);
    GameObject& animal = CreateTemplate(s.animalName);
    animal.setLayer(kAnimalBodyLayer);
    // Predators are left without the prey tag, so code that looks for prey by tag does not pick
    // them.
    if (!s.predator) animal.setTag(kPreyTag);

    // The row's kind is passed and not the argument, so that after a fallback in StatsOf() the
    // body still fits the statistics.
    Body body = buildBody(animal.transform(), s.kind);

    // The controller is completed here first, because it is moved into the Animator below and this
    // local copy must not be used after that.
    AnimatorController controller = speciesController();
    if (s.predator) {
        GameObject& j = jaws(animal, s, body.jaws);
        // A corpse must not bite: the death animation switches the jaws off as it starts.
        AnimatorEvent off;
        // Zero is the very start of the clip. A later time would leave the jaws working while the
        // animal falls.
        off.normalizedTime = 0.0f;
        off.actions.add<&GameObject::setActive>(j, false);
        controller.addEvent("Dead", std::move(off));
    }
    // Most of a herd stands far from the hunter: far bodies may step their clips less often.
    animal.addComponent<Animator>(std::move(controller)).distanceRates = true;

    capsule(animal, s);
    auto& agent = animal.addComponent<NavMeshAgent>();
    agent.speed = s.walkSpeed;
    // At 1.5 times the running speed, an animal reaches a full run from rest in about two thirds
    // of a second: the cheetah gets 18 for its 12 m/s. The floor of 8 applies to the slow ones,
    // such as the gorilla, whose own value would be 7.5.
    agent.acceleration = std::max(8.0f, s.runSpeed * 1.5f);
    agent.angularSpeed = 240.0f;
    // Radius and height are the same values that capsule() uses, so paths are planned for the body
    // that actually has to fit through.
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
    // Predators show up red and the others yellow.
    icon.color = s.predator ? Vec4{0.9f, 0.2f, 0.15f, 1} : Vec4{0.95f, 0.85f, 0.3f, 1};
    icon.setEnabled(false);
    auto& outline = animal.addComponent<Outline>();
    outline.width = 3;
    outline.setEnabled(false);
    GameObject& arrowObject = CreateObject("TargetArrow", &animal.transform());
    // The arrow is off twice, as an object here and as a component below, so showing it takes both
    // switches.
    arrowObject.setActive(false);
    auto& arrow = arrowObject.addComponent<OffscreenTargetIndicator>();
    arrow.target = animal;
    arrow.setEnabled(false);
    auto& status = animal.addComponent<TargetStatus>();
    // The status component is handed the icon and the arrow of this very animal, so marking a
    // target needs no search through its children.
    status.thisObject = icon;
    status.indicator = arrow;

    auto& ai = animal.addComponent<AnimalAIScript>();
    ai.outlineFillShare = outline;
    // The AI carries the table's spelling of the name, the same one SpeciesSlot() looks up, so a
    // name taken from an animal leads back to its slot.
    ai.Animal_Name = s.animalName;
    ai.WalkSpeed = s.walkSpeed;
    ai.Speed = s.runSpeed;
    ai.AttackDistance = s.attackDistance;
    // The ground ray starts at the capsule's centre: it must reach below the feet, or an
    // animal that leaves the mesh never reads as grounded and falls ever faster.
    ai.DistanceToGround = s.height * 0.5f + 0.05f;
    // The two flags are always opposites here: predators hunt, and the rest never attack. The
    // attack distance is filled in for both, but a species becomes dangerous through the predator
    // field, which also decides the jaws, the tag and the icon's colour.
    ai.DoNotAttackAnyOne = !s.predator;
    ai.AggressiveAnimal = s.predator;
    return animal;
}

}  // namespace wh::content::animals
