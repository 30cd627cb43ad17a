#include "game/animals/RandomMovement.h"

#include <cmath>
#include <string>

#include "platform/animation.h"
#include "platform/input.h"

namespace wh {

namespace {

// Two positions count as the same within a hundredth of a millimetre: a float walk
// onto a waypoint can stop a rounding error short of it.
bool Arrived(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// A tap: the left mouse button or a finger going down this frame.
bool primaryPointerDown() {
    if (Input::getMouseButtonDown(0)) return true;
    return Input::touchCount() > 0 && Input::getTouch(0).phase == TouchPhase::Began;
}

}  // namespace

void RandomMovement::onEnable() {
    StartRoutine(moveRoutine());
}

void RandomMovement::onStart() {
    if (!std::isfinite(moveSpeed) || moveSpeed < 0) {
        Log::warning("RandomMovement: " + gameObject().path() +
                     " moveSpeed is not a speed; using 2 m/s");
        moveSpeed = 2.0f;
    }
    if (!std::isfinite(rotationSpeed) || rotationSpeed < 0) {
        Log::warning("RandomMovement: " + gameObject().path() +
                     " rotationSpeed is not a rate; using 5");
        rotationSpeed = 5.0f;
    }
    if (!std::isfinite(rateOfJump)) {
        Log::warning("RandomMovement: " + gameObject().path() +
                     " rateOfJump is not a delay; using 2 s");
        rateOfJump = 2.0f;
    }
    StartRoutine(moveRoutine());
}

void RandomMovement::onUpdate() {
    if (primaryPointerDown() && Time::time() > double(lastTime) + double(rateOfJump)) Jump();
}

void RandomMovement::Jump() {
    if (!(Time::time() > double(lastTime) + double(rateOfJump))) return;
    if (Animator* a = animator.get()) a->setTrigger("jump");
    lastTime = float(Time::time());
}

Routine RandomMovement::moveRoutine() {
    for (;;) {
        if (waypoints.empty() || currentWaypointIndex < 0 ||
            currentWaypointIndex >= int(waypoints.size())) {
            co_await waitSeconds(1.0f);
            continue;
        }
        const Ref<GameObject> waypoint = waypoints[std::size_t(currentWaypointIndex)];
        // A waypoint destroyed mid-leg ends the leg like a reached one.
        while (GameObject* target = waypoint.get()) {
            Transform& self = transform();
            const Vec3 goal = target->transform().position();
            if (Arrived(self.position(), goal)) break;
            const Vec3 moved =
                math::MoveTowards(self.position(), goal, moveSpeed * Time::deltaTime());
            self.setPosition(moved);
            const Vec3 facing = goal - moved;
            // Standing on the waypoint leaves no direction to face: keep the last one.
            if (glm::dot(facing, facing) > 1e-12f)
                self.setRotation(math::Slerp(self.rotation(), math::LookRotation(facing),
                                             math::Clamp01(rotationSpeed * Time::deltaTime())));
            if (Animator* a = animator.get())
                a->setFloat("walk", Arrived(moved, goal) ? 0.0f : 1.0f);
            co_await nextFrame();
        }
        if (!waypoints.empty())
            currentWaypointIndex = (currentWaypointIndex + 1) % int(waypoints.size());
        co_await waitSeconds(1.0f);
    }
}

void RandomMovement::describe(std::vector<std::string>& lines) const {
    lines.push_back("waypoints: " + std::to_string(waypoints.size()));
    lines.push_back("currentWaypointIndex: " + std::to_string(currentWaypointIndex));
    lines.push_back("moveSpeed: " + std::to_string(moveSpeed));
    lines.push_back("lastTime: " + std::to_string(lastTime));
}

}  // namespace wh
