#pragma once
// The background-music object every menu-side scene carries. Only the first one to
// start survives (it is kept across loads); later copies remove themselves, so the
// tune plays once however often the boot and menu scenes are loaded again.
#include <string>

#include "platform/engine.h"

namespace wh::content {

/// Builds the root music object named name (each scene names its own copy, so a log or
/// dump tells which one survived): a looping synthesised tune and its BgMusic.
GameObject& buildMusic(std::string name);

}  // namespace wh::content
