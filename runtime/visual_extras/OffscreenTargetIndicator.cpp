// Projects the target with the caller's camera. A point behind the camera
// projects mirrored through the centre, so its direction is taken from the clip
// coordinates before the divide (which keep the true left/right and up/down).
#include "platform/visual_extras/offscreen_target_indicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/game_object.h"

namespace wh {

ScreenPlacement OffscreenTargetIndicator::place(const Mat4& viewProjection, Vec3 worldPoint,
                                                float margin) {
    ScreenPlacement out;
    Vec4 clip = viewProjection * Vec4(worldPoint, 1);
    const bool behind = clip.w <= 1e-6f;
    Vec2 dir;
    if (!behind) {
        Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
        if (std::abs(ndc.x) <= 1 && std::abs(ndc.y) <= 1) {
            out.onScreen = true;
            out.ndc = ndc;
            return out;
        }
        dir = ndc;
    } else {
        dir = {clip.x, clip.y};
    }
    // Straight behind: no direction to speak of; point down.
    if (std::abs(dir.x) < 1e-6f && std::abs(dir.y) < 1e-6f) dir = {0, -1};
    float inset = 1 - std::clamp(margin, 0.0f, 1.0f);
    out.ndc = dir / std::max(std::abs(dir.x), std::abs(dir.y)) * inset;
    out.arrowDegrees = std::atan2(dir.x, dir.y) * 180.0f / std::numbers::pi_v<float>;
    return out;
}

bool OffscreenTargetIndicator::isOnScreen(const Mat4& viewProjection, Vec3 worldPoint) {
    return place(viewProjection, worldPoint).onScreen;
}

ScreenPlacement OffscreenTargetIndicator::placement(const Mat4& viewProjection) const {
    const GameObject* t = target ? target.get() : &gameObject();
    return place(viewProjection, t->transform().position(), edgeMargin);
}

bool OffscreenTargetIndicator::visibleFor(const Mat4& viewProjection) const {
    if (!isActiveAndEnabled() || !shown) return false;
    // A target that was set and has since been destroyed has nothing left to point at.
    if (target.id() != 0 && !target) return false;
    return showWhenOnScreen || !placement(viewProjection).onScreen;
}

void OffscreenTargetIndicator::describe(std::vector<std::string>& lines) const {
    std::string who = target ? target->name() : (target.id() ? "(destroyed)" : "(self)");
    lines.push_back("indicator: target " + who + (shown ? " shown" : " hidden"));
}

}  // namespace wh
