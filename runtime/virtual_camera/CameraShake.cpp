// One shake for the whole run: a knock is felt through whichever camera is live.
// It is measured on the scaled game clock from the moment it started, so it needs no
// per-frame upkeep and a paused game holds it. The offset is a sum of unrelated sines
// rather than random numbers, so a replay of the same frames shakes the same way.
#include <algorithm>
#include <cmath>

#include "platform/engine/app_static.h"
#include "platform/engine/time.h"
#include "platform/virtual_camera.h"

namespace wh {

namespace {
struct ShakeState {
    float amplitude = 0;
    float seconds = 0;
    double start = 0;
};
AppStatic<ShakeState> shake;
}  // namespace

void CameraShake::add(float amplitude, float seconds) {
    if (!std::isfinite(amplitude) || !std::isfinite(seconds) || amplitude <= 0 || seconds <= 0)
        return;
    // A camera thrown metres by a knock is no longer a shake.
    amplitude = std::min(amplitude, 1.0f);
    seconds = std::min(seconds, 5.0f);
    if (amplitude < CameraShake::amplitude()) return;
    shake = ShakeState{amplitude, seconds, Time::time()};
}

float CameraShake::amplitude() {
    const ShakeState& s = shake.get();
    if (s.seconds <= 0) return 0;
    const double elapsed = Time::time() - s.start;
    if (elapsed >= double(s.seconds) || elapsed < 0) return 0;
    return s.amplitude * float(1.0 - elapsed / double(s.seconds));
}

Vec3 CameraShake::offset() {
    const float a = amplitude();
    if (a <= 0) return Vec3(0);
    const float t = float(std::fmod(Time::time(), 1000.0));
    Vec3 d{std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f) * 0.8f, std::sin(t * 61.0f + 2.1f)};
    const float len = glm::length(d);
    if (len > 1.0f) d /= len;
    return d * a;
}

}  // namespace wh
