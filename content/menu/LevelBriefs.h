#pragma once
// The three description lines the hunting list shows for each of its levels: the
// level's number, where and when it is played, and how hard it is. The targets
// themselves are given by the level's own briefing once it starts.
#include <array>
#include <string>

namespace wh::content::menu {

/// Lines 1..3 of hunting level number (1-based, usually 1..50).
std::array<std::string, 3> HuntingLevelLines(int number);

}  // namespace wh::content::menu
