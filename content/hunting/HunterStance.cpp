/*
 * Writes the level's walking flag into the body's canWalk on enable.
 */
#include "content/hunting/HunterStance.h"

#include "platform/rifle_kit.h"

namespace wh::content::hunting {

void HunterStance::onEnable() {
    // A later change to walking waits for the next enable.
    if (FirstPersonBody* b = body.get()) b->canWalk = walking;
}

void HunterStance::describe(std::vector<std::string>& lines) const {
    lines.push_back(std::string("walking: ") + (walking ? "true" : "false"));
}

}  // namespace wh::content::hunting
