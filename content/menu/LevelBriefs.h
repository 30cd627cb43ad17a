#pragma once
// The three description lines the hunting list shows for each of its levels: the
// level's number, where and when it is played, and how hard it is. The targets
// themselves are given by the level's own briefing once it starts.
#include <array>
#include <string>

namespace wh::content::menu {

/// Lines 1..3 of hunting level number (1-based, usually 1..50).
std::array<std::string, 3> HuntingLevelLines(int number);

/// Lines 1..3 the transport list shows for level index (0-based, 0..9): the level and
/// its animal, the time on the clock ("TIME LIMIT 2:05"), and how the run goes. An
/// index outside the table reads as the nearest level.
std::array<std::string, 3> TransportLevelLines(int index);

}  // namespace wh::content::menu
