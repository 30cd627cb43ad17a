/*
 * Starts and stops a test's Application, keeping its config so that a restart reuses the same
 * scenes and save path.
 */
#include "support/TestWorld.h"

namespace wh::test {

void TestWorld::boot(BuildList scenes, std::string savePath) {
    Log::setEcho(false);
    if (scenes.empty()) scenes.push_back(scene("Empty"));
    config_.buildList = std::move(scenes);
    config_.savePath = std::move(savePath);
    app_ = std::make_unique<Application>(config_);
    app_->start();
}

void TestWorld::restart() {
    // Without this, the new Application would be built while the old one still lives.
    app_.reset();
    app_ = std::make_unique<Application>(config_);
    app_->start();
}

void TestWorld::TearDown() {
    app_.reset();
}

}  // namespace wh::test
