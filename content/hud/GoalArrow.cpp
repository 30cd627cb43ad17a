/*
 * Picks the player's next goal from the scene's active gates and parking targets, then points an
 * arrow at it and prints the ground distance. The late update finds the moving object, asks
 * nextGoal for a target and feeds both positions to arrowDegrees and distanceText. Goals are
 * searched afresh on each update, so a gate or bay that becomes inactive drops out without any
 * bookkeeping.
 */
#include "content/hud/GoalArrow.h"

#include <cmath>
#include <limits>

#include "game/transport/CheckPoint.h"
#include "game/transport/FinalDestination.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "platform/render.h"

namespace wh::content::hud {

namespace {

// Height is ignored, so a goal on a slope reads the same as one on the flat.
float groundDistance(Vec3 a, Vec3 b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

// The nearest of candidates (object, usable) to from, or nullptr.
template <class C, class Use>
GameObject* nearest(Vec3 from, Use use) {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (C* c : FindObjectsOfType<C>()) {
        if (!c->isActiveAndEnabled() || !use(*c)) continue;
        const float d = groundDistance(from, c->transform().position());
        // The strict comparison keeps the first of two equally near candidates, and a distance
        // that is not a number can't win.
        if (d < bestDistance) {
            bestDistance = d;
            best = &c->gameObject();
        }
    }
    return best;
}

}  // namespace

float GoalArrow::arrowDegrees(Vec3 viewForward, Vec3 from, Vec3 to) {
    const Vec2 view{viewForward.x, viewForward.z};
    const Vec2 way{to.x - from.x, to.z - from.z};
    const float viewLength = glm::length(view), wayLength = glm::length(way);
    // Written as negated comparisons so that a length that is not a number also ends here. A
    // camera looking straight down has no ground direction and gives 0 as well.
    if (!(viewLength > 1e-5f) || !(wayLength > 1e-5f) || !std::isfinite(viewLength) ||
        !std::isfinite(wayLength))
        return 0;
    // Seen from above with +z ahead, +x lies to the right: a goal to the right turns
    // the arrow clockwise, which is a negative turn on screen.
    const float cross = view.x * way.y - view.y * way.x;
    // Looking along +z (0, 1) at a goal on +x (1, 0), cross is -1 and dot is 0, so the result is
    // -90: the arrow points right.
    const float dot = glm::dot(view, way);
    return std::atan2(cross, dot) * 180.0f / float(M_PI);
}

std::string GoalArrow::distanceText(float metres) {
    if (!std::isfinite(metres) || metres < 0) return "";
    // The cap comes before rounding, which keeps huge distances within the range of long.
    const long whole = std::lround(std::min(metres, 99999.0f));
    return std::to_string(whole) + " m";
}

GameObject* GoalArrow::nextGoal(const GameObject& player, GameObject* animal) {
    const Vec3 from = player.transform().position();
    const std::string& tag = player.tag();
    // Identity, not the tag, tells whether the player is the animal; an animal never looks for a
    // pickup or a gate.
    const bool isAnimal = animal && animal == &player;
    if (!isAnimal && animal && animal->activeInHierarchy()) {
        bool waits = false;
        // One enabled bay for this tag that still lacks its animal is enough to send the truck for
        // the pickup.
        for (FinalDestination* d : FindObjectsOfType<FinalDestination>())
            if (d->isActiveAndEnabled() && d->desiredTag == tag && d->needsAnimalAboard &&
                !d->carriesAnimal(player))
                waits = true;
        if (waits) {
            // A pickup bay (parking there lets the animal walk aboard) comes first; with
            // none, the truck goes to the animal itself.
            if (GameObject* pickup =
                    nearest<FinalDestination>(from, [&](const FinalDestination& d) {
                        return d.desiredTag == tag && !d.needsAnimalAboard;
                    }))
                return pickup;
            return animal;
        }
    }
    if (!isAnimal)
        if (GameObject* gate =
                nearest<CheckPoint>(from, [&](const CheckPoint& c) { return c.TargetTag == tag; }))
            return gate;
    // Reached by the animal, and by a truck with no pickup to make and no gate left.
    return nearest<FinalDestination>(
        from, [&](const FinalDestination& d) { return d.desiredTag == tag; });
}

void GoalArrow::onLateUpdate() {
    GameManager_DinoTransport* gm = level.get();
    if (!gm) gm = GameManager_DinoTransport::Instance->get();
    GameObject* animal = gm ? gm->CurrentAnimal_Player.get() : nullptr;
    GameObject* truck = gm ? gm->CurrentTruck_Player.get() : nullptr;
    GameObject* controls = gm ? gm->AnimalControls.get() : nullptr;
    const bool walking = animal && controls && controls->activeInHierarchy();
    GameObject* player = walking ? animal : truck;
    GameObject* goal = player ? nextGoal(*player, animal) : nullptr;
    // Set before the early return so the arrow also hides when the level, player or goal is
    // missing.
    if (CanvasGroup* g = fade.get()) g->alpha = goal ? 1.0f : 0.0f;
    if (!goal) return;

    const Vec3 from = player->transform().position();
    const Vec3 to = goal->transform().position();
    // The view the player sees is the one drawn last, on top of the others.
    std::vector<Camera*> cameras = Camera::allCameras();
    Camera* camera = cameras.empty() ? nullptr : cameras.back();
    const Vec3 view = camera ? camera->transform().forward() : player->transform().forward();
    if (RectTransform* a = arrow.get())
        a->transform().setLocalRotation(
            math::AngleAxis(arrowDegrees(view, from, to), Vec3(0, 0, 1)));
    const float metres = groundDistance(from, to);
    // Rounded and capped as in distanceText, so the text is rewritten only when it would differ.
    // The initial -1 matches no distance, which forces the first write.
    const int whole = int(std::lround(std::min(metres, 99999.0f)));
    if (Text* t = distance.get(); t && whole != shownMetres_) {
        t->setText(distanceText(metres));
        shownMetres_ = whole;
    }
}

}  // namespace wh::content::hud
