#pragma once
// A flock of birds (or fish): members steer every frame by cohesion towards
// their centre, separation from close neighbours, alignment with each other and
// a pull back towards the flock's own object, and face where they fly.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace wh {

class GameObject;

class Flock : public Component {
    WH_COMPONENT(Flock)
public:
    Flock() = default;

    /// The flying objects; destroyed ones are skipped and dropped.
    std::vector<Ref<GameObject>> members;
    /// When set, the object's direct children join on the first frame.
    bool includeChildren = true;
    /// Cruise speed in metres per second (members keep between half and twice this).
    float speed = 4;
    /// Metres under which members push each other apart.
    float separationDistance = 1.5f;
    /// Metres from the flock's object beyond which members are pulled home.
    float roamRadius = 15;
    /// Steering strengths, per second.
    float cohesionWeight = 1;
    float separationWeight = 3;
    float alignmentWeight = 0.5f;
    float homeWeight = 1;

    /// Adds a member (ignored when already in).
    void addMember(Ref<GameObject> member);
    /// Removes a member (ignored when absent).
    void removeMember(const GameObject& member);
    /// Living members.
    int memberCount() const;
    /// Current velocity of a member in metres per second (zero when unknown).
    Vec3 velocityOf(const GameObject& member) const;
    /// Average position of the living members (the object's position when none).
    Vec3 centre() const;

    /// Moves every member by one step of seconds.
    void step(float seconds);

    void onStart() override;
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void prune();
    std::vector<Vec3> velocities_;  // parallel to members
};

}  // namespace wh
