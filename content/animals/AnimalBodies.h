#pragma once
// Animal bodies built from coloured primitives, one builder per body plan (four legs,
// two legs with a balancing tail, an upright ape), each parameterised by sizes in
// metres and colours, plus the small dressings that tell one species from another
// (horns, antlers, ears, manes, stripes, spots).
//
// Every body hangs under a new child "Model" of the root, faces +z and stands with its
// feet on the root's origin. Legs are jointed: a hip pivot ("Leg..."), the upper leg,
// a knee pivot ("...Knee") and the lower leg with a hoof or paw, so the desktop poser
// can swing a leg from the hip and bend it at the knee. Legs are added front-left,
// front-right, back-right, back-left: alternate siblings swing in opposite phase and
// diagonal legs move together.
//
// The builders return the parts a caller dresses or fits with hit zones; the pointers
// are only for use while the body is being built, in the same call.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"

namespace wh::content::animals {

/// The parts of a built body (valid while the body is being built).
struct BodyParts {
    /// The "Model" child holding every drawn part.
    Transform* model = nullptr;
    /// The torso box, scaled to the torso's size (unit space: ±0.5 on every axis).
    Transform* torso = nullptr;
    /// An ape's hip box (scaled like the torso), or nullptr for other plans.
    Transform* hips = nullptr;
    /// The neck's joint at the torso (unscaled); the poser dips it while grazing.
    Transform* neck = nullptr;
    /// The neck's drawn cylinder (2 units tall along its y), or nullptr without a neck.
    Transform* throat = nullptr;
    /// The head's joint (unscaled, metres) and its drawn skull box (scaled to headSize).
    Transform* head = nullptr;
    Transform* skull = nullptr;
    Vec3 headSize{0, 0, 0};
    /// The tail's first drawn part, or nullptr without a tail.
    Transform* tail = nullptr;
    /// Drawn upper and lower segments of each leg (unit cylinders), in build order:
    /// front-left, front-right, back-right, back-left (left, right for two legs).
    std::vector<Transform*> upperLegs;
    std::vector<Transform*> lowerLegs;
    /// Drawn upper and lower segments of each arm (two-legged bodies and apes): left, right.
    std::vector<Transform*> upperArms;
    std::vector<Transform*> lowerArms;
    /// Where the jaws are, in the root's space, metres.
    Vec3 jaws{0, 0, 0};
};

/// A four-legged body. Sizes in metres, angles in degrees.
struct QuadrupedPlan {
    /// Torso box: length (z), depth (y) and width (x).
    float length = 1.6f, depth = 0.7f, width = 0.6f;
    /// Hip heights of the front and back legs (a hyena's back slopes down).
    float frontLeg = 0.8f, backLeg = 0.8f;
    /// Leg thickness at the hip; the lower leg is a little thinner.
    float legThick = 0.14f;
    /// Neck length, its rise above the forward direction and its thickness.
    float neckLength = 0.5f, neckRise = 40.0f, neckThick = 0.25f;
    /// Head box: width, height, length.
    Vec3 head{0.3f, 0.3f, 0.45f};
    /// Muzzle share of the head's length (0 none .. 0.6); a snout box in front of the skull.
    float muzzle = 0.35f;
    /// Ear length (0 none) and how far they lean out from upright.
    float earLength = 0.12f, earSpread = 30.0f;
    /// Tail length (0 none), its droop below straight back and a tuft at its end.
    float tailLength = 0.5f, tailDroop = 60.0f;
    bool tailTuft = false;
    /// Paws (soft round feet) instead of hooves.
    bool paws = false;
    Color coat{0.6f, 0.45f, 0.3f, 1};
    Color belly{0.85f, 0.8f, 0.7f, 1};
    /// Hooves, nose and ear tips.
    Color dark{0.12f, 0.1f, 0.08f, 1};
};

/// A two-legged body balanced by a long tail (the raptors and the tyrannosaur).
struct BipedPlan {
    /// Hip height (leg length) and thickness.
    float hip = 1.0f, legThick = 0.16f;
    /// Torso box: length (z), depth (y), width (x); pitched nose-up by degrees.
    float length = 1.0f, depth = 0.5f, width = 0.42f, pitch = 12.0f;
    float neckLength = 0.45f, neckRise = 55.0f, neckThick = 0.16f;
    Vec3 head{0.24f, 0.26f, 0.55f};
    /// Tail length and thickness at its base.
    float tailLength = 1.7f, tailThick = 0.22f;
    /// Arm length (0 none) and thickness.
    float arm = 0.4f, armThick = 0.07f;
    Color skin{0.5f, 0.42f, 0.25f, 1};
    Color belly{0.85f, 0.78f, 0.6f, 1};
    /// Claws, eyes and nostrils.
    Color dark{0.1f, 0.08f, 0.06f, 1};
};

/// An upright ape on short legs, leaning on long arms.
struct ApePlan {
    float hip = 0.6f, legThick = 0.24f;
    /// Chest box: width, height, depth.
    Vec3 chest{0.85f, 0.8f, 0.55f};
    float arm = 1.3f, armThick = 0.2f;
    Vec3 head{0.36f, 0.38f, 0.36f};
    Color fur{0.12f, 0.12f, 0.13f, 1};
    Color face{0.25f, 0.22f, 0.2f, 1};
};

/// Builds a four-legged body under root.
BodyParts Quadruped(Transform& root, const QuadrupedPlan& plan);
/// Builds a two-legged body with a tail under root.
BodyParts Biped(Transform& root, const BipedPlan& plan);
/// Builds an upright ape under root.
BodyParts Ape(Transform& root, const ApePlan& plan);

/// An empty joint object under parent at a local position (metres).
Transform& Pivot(Transform& parent, const char* name, Vec3 at);
/// A drawn part under a scaled part, placed in the parent's unit space but sized in
/// metres, so markings keep their size on any body.
GameObject& Marking(Transform& part, std::string name, PrimitiveShape shape, Vec3 unitPosition,
                    Vec3 size, Color color);
/// A cylinder from a point along a unit direction: length and thickness in metres.
GameObject& Strut(Transform& parent, std::string name, Vec3 from, Vec3 dir, float length,
                  float thick, Color color);
/// A mirrored pair of struts on the head joint: unitBase in the skull's unit space (x
/// mirrored for the right one), dir pointing out of the left side.
void HornPair(const BodyParts& b, const char* name, Vec3 unitBase, Vec3 dir, float length,
              float thick, Color color);
/// Branching antlers on the head joint: a beam of length metres with tines per side.
void Antlers(const BodyParts& b, float length, int tines, Color color);
/// Dark rings round the torso from unit z zFrom to zTo (count of them, thick metres).
void Bands(Transform& torso, int count, float zFrom, float zTo, float thick, Color color);
/// Dark rings round every leg segment (count per segment, thick metres).
void LegBands(const BodyParts& b, int count, float thick, Color color);
/// Round spots over the sides and back of a part, in a fixed pattern.
void Spots(Transform& part, int count, float size, Color color, const char* prefix = "Spot");
/// A standing mane along the top of the neck (and over the shoulders), metres high.
void Mane(const BodyParts& b, float height, Color color);
/// A horn (or two, one behind the other) on the snout, metres tall.
void NoseHorns(const BodyParts& b, float front, float back, Color color);

}  // namespace wh::content::animals
