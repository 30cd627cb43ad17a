#pragma once
// Values shared by the navigation sources.

namespace wh {

/// Polygon flag of every walkable polygon; the default query filter needs a non-zero flag.
inline constexpr unsigned short kNavFlagWalk = 1;

}  // namespace wh
