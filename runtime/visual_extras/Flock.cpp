// Classic boids, kept small: each member's velocity is nudged by cohesion
// (towards the members' centre), separation (away from members closer than
// separationDistance, harder the closer), alignment (towards the mean velocity)
// and a pull home once it roams beyond roamRadius of the flock's object. All
// velocities are computed from the same positions before anyone moves.
#include "platform/visual_extras/flock.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace wh {

void Flock::addMember(Ref<GameObject> member) {
    if (!member) return;
    for (const Ref<GameObject>& m : members)
        if (m.id() == member.id()) return;
    Vec3 v = member->transform().forward() * speed;
    members.push_back(std::move(member));
    // Lengthens or trims the velocities to match the members before the new one, so that v lands
    // at the new member's index even if the public list was changed directly.
    velocities_.resize(members.size() - 1);
    velocities_.push_back(v);
}

void Flock::removeMember(const GameObject& member) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].id() == member.handle()) {
            members.erase(members.begin() + long(i));
            // The two lists are matched by index, so both must lose the same entry; velocities_
            // may still be shorter when members were added directly.
            if (i < velocities_.size()) velocities_.erase(velocities_.begin() + long(i));
            return;
        }
    }
}

void Flock::prune() {
    // members is a public field: content may have filled it directly.
    velocities_.resize(members.size(), Vec3(0));
    // Walks backwards, so erasing an entry shifts only those already checked.
    for (std::size_t i = members.size(); i-- > 0;) {
        if (!members[i]) {
            members.erase(members.begin() + long(i));
            velocities_.erase(velocities_.begin() + long(i));
        }
    }
}

int Flock::memberCount() const {
    return int(std::count_if(members.begin(), members.end(),
                             [](const Ref<GameObject>& m) { return bool(m); }));
}

Vec3 Flock::velocityOf(const GameObject& member) const {
    for (std::size_t i = 0; i < members.size() && i < velocities_.size(); ++i)
        if (members[i].id() == member.handle()) return velocities_[i];
    return Vec3(0);
}

Vec3 Flock::centre() const {
    Vec3 sum(0);
    int n = 0;
    for (const Ref<GameObject>& m : members) {
        if (GameObject* o = m.get()) {
            sum += o->transform().position();
            ++n;
        }
    }
    return n ? sum / float(n) : transform().position();
}

void Flock::step(float seconds) {
    // Must come first: it drops destroyed members and makes both lists equally long, which lets
    // the loops below index and dereference without checks.
    prune();
    const std::size_t n = members.size();
    if (n == 0 || seconds <= 0) return;
    std::vector<Vec3> pos(n);
    Vec3 meanVelocity(0);
    for (std::size_t i = 0; i < n; ++i) {
        pos[i] = members[i]->transform().position();
        // Members put straight into the list get a zero velocity from prune(); they set off along
        // their own forward direction.
        if (glm::length(velocities_[i]) < 1e-4f)
            velocities_[i] = members[i]->transform().forward() * speed;
        meanVelocity += velocities_[i];
    }
    meanVelocity /= float(n);
    const Vec3 middle = centre();
    const Vec3 home = transform().position();
    std::vector<Vec3> next(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 steer = (middle - pos[i]) * cohesionWeight;
        for (std::size_t j = 0; j < n; ++j) {
            if (i == j) continue;
            Vec3 away = pos[i] - pos[j];
            float d = glm::length(away);
            // Since d is never negative, a separationDistance of zero skips each pair here and the
            // division below never meets it.
            if (d >= separationDistance) continue;
            // Two members on one spot: part them along a fixed axis, by index.
            Vec3 dir = d > 1e-4f ? away / d : (i < j ? kRight : -kRight);
            // The push grows linearly as the gap closes: with a separationDistance of 2 and d of
            // 0.5 the factor is (2 - 0.5) / 2 = 0.75, and it reaches 1 when the two coincide.
            steer +=
                dir * ((separationDistance - d) / separationDistance) * speed * separationWeight;
        }
        steer += (meanVelocity - velocities_[i]) * alignmentWeight;
        Vec3 offset = home - pos[i];
        float out = glm::length(offset);
        // Dividing by the length makes the pull equally strong however far out the member is.
        if (out > roamRadius && out > 1e-4f) steer += offset / out * speed * homeWeight;
        Vec3 v = velocities_[i] + steer * seconds;
        float s = glm::length(v);
        if (s < 1e-4f) {
            v = members[i]->transform().forward() * speed;
        } else {
            // Keeps the direction and limits the pace to between half and twice speed. With a
            // speed of 4, a pace of 1 is raised to 2, 10 is cut to 8 and 3 stays as it is.
            v *= std::clamp(s, 0.5f * speed, 2 * speed) / s;
        }
        next[i] = v;
    }
    // Moving waits until all of next is filled, because the loop above still reads the old
    // velocities_ of the member it is steering.
    for (std::size_t i = 0; i < n; ++i) {
        velocities_[i] = next[i];
        Transform& t = members[i]->transform();
        t.setPosition(pos[i] + next[i] * seconds);
        // A member that is standing still has no direction to face, so it keeps its rotation.
        if (glm::length(next[i]) > 1e-4f) t.setRotation(math::LookRotation(next[i]));
    }
}

void Flock::onStart() {
    if (!includeChildren) return;
    for (Transform* c : transform().children())
        addMember(Ref<GameObject>(c->gameObject()));
}

void Flock::onUpdate() {
    step(Time::deltaTime());
}

void Flock::describe(std::vector<std::string>& lines) const {
    lines.push_back("flock: " + std::to_string(memberCount()) + " members");
}

}  // namespace wh
