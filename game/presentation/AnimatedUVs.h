#pragma once
// Scrolls any texture: the main texture's offset grows by speed × scaled delta time
// each frame, so it stops while the game is paused.
#include "platform/engine.h"
#include "platform/render.h"

namespace wh {

class AnimatedUVs : public Component {
    WH_COMPONENT(AnimatedUVs)
public:
    /// UV units per second of scaled game time along v and u.
    float speedY = 0.5f;
    float speedx = 0.0f;
    /// Accumulated offsets, UV units (start 0).
    float offsety = 0.0f;
    float offsetx = 0.0f;

    /// Takes the own renderer.
    void onStart() override;
    /// Advances the offsets and writes ("_MainTex") (offsetx, offsety).
    void onUpdate() override;
    /// Speeds and offsets, for the scenario dump.
    void describe(std::vector<std::string>& lines) const override;

private:
    Ref<Renderer> renderer_;
};

}  // namespace wh
