/*
 * Turns live particles into camera-facing quads for one view. build() empties the lists, picks one
 * by each emitter's blend mode, leaves out particles that inShare() or the near plane rejects, and
 * sizes the rest through cappedSize().
 */
#include "runtime/render/ParticleSprites.h"

#include <algorithm>
#include <cmath>

namespace wh {

void ParticleSprites::clear() {
    soft.clear();
    additive.clear();
    drawn = 0;
    skipped = 0;
}

float ParticleSprites::cappedSize(float size, float depth, float fieldOfView,
                                  float maxScreenShare) {
    // Written as negations so that NaN also ends here and gives 0.
    if (!(size > 0) || !(depth > 0)) return 0.0f;
    if (!std::isfinite(maxScreenShare) || maxScreenShare < 0 || maxScreenShare > 1)
        maxScreenShare = 1.0f;
    const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
    // The view's height in metres at that depth.
    const float viewHeight = 2.0f * depth * std::tan(glm::radians(fov) * 0.5f);
    // For example, at 90 degrees and depth 1 the view is 2 metres high, so a share of 0.5 caps a 3
    // metre particle at 1 metre.
    return std::min(size, maxScreenShare * viewHeight);
}

bool ParticleSprites::inShare(std::size_t index, float share) {
    share = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 1.0f;
    // With share 0.5 the floors step up at indices 1, 3, 5 and so on, drawing every second
    // particle; share 0 draws none.
    return std::floor(float(index + 1) * share) > std::floor(float(index) * share);
}

void ParticleSprites::build(const std::vector<ParticleSystem*>& systems, const ParticleView& view) {
    clear();
    for (const ParticleSystem* ps : systems) {
        const auto& particles = ps->particles();
        if (particles.empty()) continue;
        std::vector<SpriteVertex>& out =
            ps->blend == ParticleSystem::Blend::Additive ? additive : soft;
        for (std::size_t i = 0; i < particles.size(); ++i) {
            const ParticleSystem::Particle& p = particles[i];
            // Distance along the view axis, not straight-line distance; it is negative behind the
            // eye, so the near-plane test removes those too.
            const float depth = glm::dot(p.position - view.eye, view.forward);
            if (!inShare(i, view.share) || depth <= view.nearPlane) {
                ++skipped;
                continue;
            }
            float alpha = p.color.a;
            // Particles fade over the last fifth of their life instead of popping out.
            const float left = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 1.0f;
            // A particle aged 9 of 10 seconds has 0.1 left, giving half its alpha.
            alpha *= std::clamp(left * 5.0f, 0.0f, 1.0f);
            const float half =
                0.5f * cappedSize(p.size, depth, view.fieldOfView, ps->maxScreenSize);
            const Vec3 r = view.right * half, u = view.up * half;
            auto corner = [&](Vec3 at, float cu, float cv) {
                out.push_back({at.x, at.y, at.z, p.color.r, p.color.g, p.color.b, alpha, cu, cv});
            };
            // Two triangles sharing the diagonal from lower left to upper right, both wound
            // counter-clockwise as seen from the eye.
            corner(p.position - r - u, -1, -1);
            corner(p.position + r - u, 1, -1);
            corner(p.position + r + u, 1, 1);
            corner(p.position - r - u, -1, -1);
            corner(p.position + r + u, 1, 1);
            corner(p.position - r + u, -1, 1);
            ++drawn;
        }
    }
}

}  // namespace wh
