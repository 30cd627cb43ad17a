#include "game/menu/StagMainMenuScript.h"

namespace wh {

void StagMainMenuScript::onUpdate() {
    const int count = int(waypoints.size());
    // A fresh draw every frame, as the walk's rhythm was tuned with.
    const int interval = Random::Range(kMinInterval, kMaxInterval + 1);
    if (Time::time() > double(currentTime) + interval) {
        currentTime = float(Time::time());
        currentIndex = currentIndex >= count - 1 ? 0 : currentIndex + 1;
    }
    if (currentIndex < 0 || currentIndex >= count) return;
    GameObject* waypoint = waypoints[currentIndex].get();
    if (!waypoint) return;

    const Vec3 goal = waypoint->transform().position();
    Transform& t = transform();
    t.setPosition(math::MoveTowards(t.position(), goal, speed * Time::deltaTime()));
    const Vec3 heading = goal - t.position();
    // Standing on the waypoint there is no direction to face; keep the last one.
    if (glm::dot(heading, heading) > 1e-12f) t.setRotation(math::LookRotation(heading));
}

}  // namespace wh
