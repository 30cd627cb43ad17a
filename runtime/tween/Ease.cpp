// Easing curves, each mapping 0..1 to a progress that starts at 0 and ends at 1.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/tween.h"

namespace wh {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// The usual "back" overshoot: about 10 % beyond the ends.
constexpr float kBack = 1.70158f;
// About 2.595. The in-out curve halves its result, so it uses a larger overshoot constant.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness. Since n is d squared, the first reaches 1 at t = 1/d. Each
// later arc shifts t to its own centre and adds its lowest value: the second dips to 0.75 at 1.5/d
// and is back at 0.25 + 0.75 = 1 at 2/d, so the pieces join.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: 0.75 gives 1 - 0.25 / 2 = 0.875, and 0.25 gives
            // 0.125.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: at t = 0.5 it is about 0.338 - 0.425 = -0.088.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            if (t < 0.5f) {
                float u = 2 * t;
                return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            } else {
                float u = 2 * t - 2;
                // Here u runs from -1 to 0. At u = -1 this gives (-1 + 2) / 2 = 0.5, the same
                // value the first half reaches at u = 1.
                return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
            }
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case Ease::InElastic:
            // The ends are returned exactly, because the formula misses 0 slightly: at t = 0 it
            // would give about -0.0005.
            if (t <= 0 || t >= 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    }
    // An Ease value without a case above behaves as linear.
    return t;
}

}  // namespace wh
