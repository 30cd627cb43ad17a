#pragma once
// The "minutes : seconds" readouts of the level timers and result panels.
//
// Design note: a readout is made from one whole number of seconds, rounded (or
// floored) once from the total and only then split into minutes and the
// seconds of the minute. Rounding the seconds of the minute on their own gives
// texts like "1 : 60" for 119.6 s; splitting first and rounding after cannot.
#include <string>

namespace wh::presentation {

/// The largest total the readouts show, in seconds (about 1000 days); longer, NaN
/// or infinite totals read as this, negative ones as 0, so nothing overflows.
inline constexpr double kMaxShownSeconds = 99999999.0;

/// The text for a whole number of seconds: the minutes, then " : 0" when the
/// seconds of the minute are below 10 or " : " otherwise, then those seconds
/// (65 -> "1 : 05", 600 -> "10 : 00"). Negative totals read "0 : 00".
std::string MinutesSecondsText(long long wholeSeconds);

/// A running countdown's readout: the total rounded down once, then split
/// (125.4 -> "2 : 05", 9.6 -> "0 : 09", 59.99 -> "0 : 59").
std::string FlooredTimeText(double seconds);

/// A result panel's readout: the total rounded to the nearest second once (ties
/// to even), then split (119.6 -> "2 : 00", 95.3 -> "1 : 35", 60.5 -> "1 : 00").
std::string RoundedTimeText(double seconds);

}  // namespace wh::presentation
