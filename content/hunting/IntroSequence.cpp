/*
 * Times each intro shot and drops the priority of the camera just shown to 0, which lets the next
 * highest take the view.
 */
#include "content/hunting/IntroSequence.h"

#include "platform/virtual_camera.h"

namespace wh::content::hunting {

void IntroSequence::onEnable() {
    elapsed_ = 0;
    shown_ = 0;
}

void IntroSequence::onUpdate() {
    // Stops at the last camera, so three cameras end with shown_ at 2; an empty or single-camera
    // list never advances.
    if (shown_ + 1 >= int(cameras.size())) return;
    elapsed_ += Time::deltaTime();
    if (elapsed_ < shotSeconds) return;
    elapsed_ = 0;
    // A camera the controller already dropped (play started) is left at 0.
    if (VirtualCamera* cam = cameras[std::size_t(shown_)].get()) cam->priority = 0;
    ++shown_;
}

void IntroSequence::describe(std::vector<std::string>& lines) const {
    lines.push_back("shown: " + std::to_string(shown_) + " of " + std::to_string(cameras.size()));
}

}  // namespace wh::content::hunting
