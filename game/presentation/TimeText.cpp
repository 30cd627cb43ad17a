#include "game/presentation/TimeText.h"

#include <cmath>

namespace wh::presentation {

namespace {

// NaN and the infinities come from broken arithmetic upstream; the readout then
// shows a bounded value rather than converting an unrepresentable double.
double bounded(double seconds) {
    if (std::isnan(seconds)) return 0.0;
    if (seconds < 0.0) return 0.0;
    if (seconds > kMaxShownSeconds) return kMaxShownSeconds;
    return seconds;
}

}  // namespace

std::string MinutesSecondsText(long long wholeSeconds) {
    if (wholeSeconds < 0) wholeSeconds = 0;
    const long long minutes = wholeSeconds / 60;
    const long long secs = wholeSeconds % 60;
    return std::to_string(minutes) + (secs < 10 ? " : 0" : " : ") + std::to_string(secs);
}

std::string FlooredTimeText(double seconds) {
    return MinutesSecondsText(static_cast<long long>(std::floor(bounded(seconds))));
}

std::string RoundedTimeText(double seconds) {
    // nearbyint rounds half to even in the default rounding mode.
    return MinutesSecondsText(static_cast<long long>(std::nearbyint(bounded(seconds))));
}

}  // namespace wh::presentation
