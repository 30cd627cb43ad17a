/*
 * Runs a creature on a countdown: when timethink runs out, a goal, a new delay and a state are
 * drawn together, and the frames in between act on them. Each frame turns the creature, sets its
 * horizontal direction, then puts the fall velocity into y just before the single move.
 */
#include "game/animals/Enemy.h"

#include <string>

namespace wh {

void Enemy::onStart() {
    if (!AnimationObject) AnimationObject = getComponent<Animation>();
    controller_ = getComponent<CharacterController>();
    if (Animation* a = AnimationObject.get()) a->playQueued(IdlePose);
}

bool Enemy::groundCheck() const {
    const Collider* collider = getComponent<Collider>();
    if (!collider) return false;
    if (const CharacterController* cc = controller_.get(); cc && cc->isGrounded()) return true;
    return Physics::raycast(collider->bounds().center, -kUp, DistanceToGround + 0.1f);
}

void Enemy::onUpdate() {
    const float dt = Time::deltaTime();
    if (timethink <= 0) {
        targetPosition = {Random::Range(-PatolDistance, PatolDistance), 0,
                          Random::Range(-PatolDistance, PatolDistance)};
        timethink = Random::Range(AiDelayMin, AiDelayMax);
        // The integer range leaves out its upper bound, so this draws 0 or 1.
        state = Random::Range(0, 2);
    } else {
        timethink -= dt;
    }

    const bool grounded = groundCheck();

    Transform& t = transform();
    const Vec3 position = t.position();
    // Levelling the goal with the creature keeps toGoal horizontal, so it turns without pitching
    // up or down.
    targetPosition.y = position.y;
    const Vec3 toGoal = targetPosition - position;
    const bool hasDirection = glm::length(toGoal) > 0.0001f;
    if (hasDirection)
        t.setRotation(math::Lerp(t.rotation(), math::LookRotation(toGoal), dt * 5.0f));

    Animation* poses = AnimationObject.get();
    if (state == 0) {
        if (poses) poses->crossFade(RunPose, 0.3f);
        const Vec3 goalDirection = hasDirection ? glm::normalize(toGoal) : Vec3(0);
        // With Slip 10, a 0.02 s frame blends 0.2 of the way; frames of 0.1 s or longer take the
        // goal direction outright.
        moveDirection = glm::mix(moveDirection, goalDirection, math::Clamp01(dt * Slip));
    } else {
        if (poses) poses->crossFade(IdlePose, 0.3f);
        moveDirection = Vec3(0);
    }

    // Replaces whatever y the blend left, so steering never alters the fall.
    moveDirection.y = fallvelocity;
    if (CharacterController* cc = controller_.get()) cc->move(moveDirection * Speed * dt);

    if (!grounded) fallvelocity += GravityMult * -90.0f * dt;
}

void Enemy::describe(std::vector<std::string>& lines) const {
    lines.push_back("state: " + std::to_string(state));
    lines.push_back("timethink: " + std::to_string(timethink));
    lines.push_back("fallvelocity: " + std::to_string(fallvelocity));
}

}  // namespace wh
