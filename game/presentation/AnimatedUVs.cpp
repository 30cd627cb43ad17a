/*
 * Looks the renderer up once at start, then accumulates both offsets and writes them to its
 * material; without a renderer the offsets still advance.
 */
#include "game/presentation/AnimatedUVs.h"

#include <string>

namespace wh {

void AnimatedUVs::onStart() {
    renderer_ = Ref<Renderer>(getComponent<Renderer>());
    if (!renderer_) Log::warning("AnimatedUVs on " + gameObject().path() + " has no renderer");
}

void AnimatedUVs::onUpdate() {
    // At speedY 0.5 a frame of 0.02 s adds 0.01.
    offsety += Time::deltaTime() * speedY;
    offsetx += Time::deltaTime() * speedx;
    if (Renderer* renderer = renderer_.get())
        renderer->material().setMainTextureOffset(Vec2(offsetx, offsety));
}

void AnimatedUVs::describe(std::vector<std::string>& lines) const {
    lines.push_back("speedY: " + std::to_string(speedY));
    lines.push_back("speedx: " + std::to_string(speedx));
    lines.push_back("offsety: " + std::to_string(offsety));
    lines.push_back("offsetx: " + std::to_string(offsetx));
}

}  // namespace wh
