#include "game/animals/EnemyDetection.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/rifle_kit.h"

namespace wh {

namespace {
bool isSightTag(const std::string& tag) {
    return tag == "Bullet" || tag == "Player" || tag == "Gun";
}

// A sphere holding a collider wherever its shape sits on its object: the object's position
// and the farthest the shape reaches from it. Worked out from the collider's own fields,
// since asking physics for its box would bring every collider up to date first.
struct Reach {
    Vec3 centre{0, 0, 0};
    float radius = 0;
    bool everywhere = false;  // a ground plane, or a shape this sensor does not know
};

Reach reachOf(const Collider& c) {
    const Transform& t = c.transform();
    const Vec3 s = glm::abs(t.lossyScale());
    const float scale = std::max(s.x, std::max(s.y, s.z));
    Reach r;
    r.centre = t.position();
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        r.radius = (glm::length(sphere->center) + std::abs(sphere->radius)) * scale;
    } else if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        r.radius = (glm::length(box->center) + glm::length(box->size) * 0.5f) * scale;
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        const float extent = std::max(std::abs(capsule->radius), std::abs(capsule->height) * 0.5f);
        r.radius = (glm::length(capsule->center) + extent) * scale;
    } else if (const auto* cc = dynamic_cast<const CharacterController*>(&c)) {
        // Its capsule is not scaled by the object.
        r.radius = glm::length(cc->center) +
                   std::max(std::abs(cc->radius), std::abs(cc->height) * 0.5f) +
                   std::abs(cc->skinWidth);
    } else {
        r.everywhere = true;
    }
    if (!std::isfinite(r.radius) || !std::isfinite(r.centre.x) || !std::isfinite(r.centre.y) ||
        !std::isfinite(r.centre.z))
        r.everywhere = true;
    return r;
}

// The reaches of the colliders on the objects carrying one sensed tag, gathered at this
// frame's first sensing for every creature that senses in this frame.
struct SensedReaches {
    std::string tag;
    std::uint64_t frame = 0;
    std::vector<Reach> reaches;
};
AppStatic<std::vector<SensedReaches>> g_sensed;

const std::vector<Reach>& reachesOf(TargetRegistry& registry, const std::string& tag) {
    const std::uint64_t frame = Time::frameCount() + 1;
    std::vector<SensedReaches>& all = g_sensed.get();
    SensedReaches* entry = nullptr;
    for (SensedReaches& e : all)
        if (e.tag == tag) entry = &e;
    if (!entry) {
        // Sensors with tags of their own may come and go: forget tags nobody sensed lately.
        std::erase_if(all, [&](const SensedReaches& e) { return e.frame != frame; });
        entry = &all.emplace_back();
        entry->tag = tag;
    }
    if (entry->frame == frame) return entry->reaches;
    entry->frame = frame;
    entry->reaches.clear();
    if (const std::vector<Ref<GameObject>>* listed = registry.lookup(tag))
        for (const Ref<GameObject>& ref : *listed)
            if (const GameObject* o = ref.get())
                for (const Collider* c : o->getComponents<Collider>())
                    entry->reaches.push_back(reachOf(*c));
    return entry->reaches;
}

// True when the sensing sphere may touch the collider (a centimetre to spare).
bool touches(const Reach& r, Vec3 centre, float radius) {
    if (r.everywhere) return true;
    const float reach = radius + r.radius + 0.01f;
    const Vec3 d = r.centre - centre;
    return glm::dot(d, d) <= reach * reach;
}
}  // namespace

bool EnemyDetection::anythingToSense(Vec3 position) const {
    TargetRegistry* registry = TargetRegistry::find();
    // Without the kit's registry nothing says where the tagged things are: ask physics.
    if (!registry) return true;
    // An odd radius is physics' to judge, as it always was.
    if (!std::isfinite(detectionRadius) || detectionRadius < 0) return true;
    auto near = [&](const std::string& tag) {
        for (const Reach& r : reachesOf(*registry, tag))
            if (touches(r, position, detectionRadius)) return true;
        return false;
    };
    static const std::string kAlsoSensed[] = {"Gun", "Bullet"};
    if (near(playerTag)) return true;
    for (const std::string& tag : kAlsoSensed)
        if (tag != playerTag && near(tag)) return true;
    return false;
}

void EnemyDetection::onStart() {
    StartRoutine(Sense());
}

Routine EnemyDetection::Sense() {
    for (;;) {
        senseOnce();
        co_await waitSeconds(detectionInterval);
    }
}

void EnemyDetection::senseOnce() {
    const Vec3 position = transform().position();
    // A herd's sensing ran a sphere query per predator through every animal around it,
    // to find the one hunter who is seldom near: first ask whether anything sensed is.
    if (!anythingToSense(position)) return;
    for (Collider* c : Physics::overlapSphere(position, detectionRadius, detectionLayer)) {
        const std::string& tag = c->gameObject().tag();
        if (tag != playerTag && tag != "Gun" && tag != "Bullet") continue;
        if (inLineOfSight(c->transform())) Log::info("Player detected!");
    }
}

bool EnemyDetection::inLineOfSight(const Transform& target) const {
    const Vec3 origin = transform().position();
    const Vec3 v = target.position() - origin;
    // A target at the creature's own position is where it looks from.
    if (glm::length(v) < 1e-6f) return true;
    if (math::Angle(v, transform().forward()) > maxAngle) return false;
    RaycastHit hit;
    if (!Physics::raycast(origin, v, hit, detectionRadius, detectionLayer)) return true;
    const Collider* first = hit.collider.get();
    return first && isSightTag(first->gameObject().tag());
}

}  // namespace wh
