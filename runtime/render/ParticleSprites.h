#pragma once
// The camera-facing sprites of every particle a view shows, built on the processor
// once per frame for the front end to draw in its 3D pass (so the UI, drawn after,
// always lies over them). Each sprite carries corner coordinates -1..1 that the
// shader turns into a round, soft-edged disc; additive emitters (sparks) go in their
// own list, drawn adding light. Close to the lens a sprite stops growing at its
// emitter's largest on-screen size. No allocation once the lists have grown.
#include <vector>

#include "platform/render.h"

namespace wh {

/// Where the view is and how wide it sees, for building sprites.
struct ParticleView {
    /// Eye position and the camera's unit right, up and forward axes in world space.
    Vec3 eye{0, 0, 0};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    /// Vertical field of view in degrees (usually 40..90).
    float fieldOfView = 60.0f;
    /// Metres in front of the eye under which nothing is drawn (the near clip plane).
    float nearPlane = 0.3f;
    /// Share 0..1 of each emitter's live particles that is drawn (the quality preset's).
    float share = 1.0f;
};

/// One sprite corner: world position, colour with alpha, and the corner's place on
/// the disc (-1..1 on both axes; 0, 0 is the centre).
struct SpriteVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

class ParticleSprites {
public:
    /// Sprites of soft (alpha-blended) emitters and of additive ones, six corners
    /// (two triangles) per particle.
    std::vector<SpriteVertex> soft;
    std::vector<SpriteVertex> additive;
    /// Particles turned into sprites by the last build, and those left out (behind
    /// the eye, or outside the preset's share).
    int drawn = 0;
    int skipped = 0;

    /// Empties both lists (keeping their memory).
    void clear();
    /// Clears, then adds a sprite for each drawn particle of systems seen from view.
    void build(const std::vector<ParticleSystem*>& systems, const ParticleView& view);

    /// Metres across a particle of size metres is drawn at depth metres in front of
    /// the eye: no larger than maxScreenShare of the view's height (fieldOfView
    /// degrees, vertical). A share outside 0..1 or not finite is taken as 1.
    static float cappedSize(float size, float depth, float fieldOfView, float maxScreenShare);
    /// True when particle index of an emitter is among its drawn share 0..1: the
    /// running count of share steps past a whole number at it, so the drawn ones are
    /// spread evenly through the emitter.
    static bool inShare(std::size_t index, float share);
};

}  // namespace wh
