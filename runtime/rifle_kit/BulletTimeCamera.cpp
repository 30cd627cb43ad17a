// The slowed shot runs on real time: the bullet's flight and the linger after it are
// counted in unscaled seconds, so the shot lasts the same whatever the slow time scale.
// The hit is delivered exactly once: on arrival, or at once when the component is
// disabled mid-shot (a pause), so a bullet is never lost.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/engine.h"
#include "runtime/rifle_kit/RifleKitRegistry.h"

namespace wh {

BulletTimeCamera* BulletTimeCamera::find() {
    return rifle_kit::first(rifle_kit::bulletTimeCameras);
}

void BulletTimeCamera::onCreate() {
    rifle_kit::add(rifle_kit::bulletTimeCameras, *this);
}

void BulletTimeCamera::onDestroy() {
    if (playing_) {
        deliver();
        finish();
    }
    rifle_kit::remove(rifle_kit::bulletTimeCameras, *this);
}

bool BulletTimeCamera::play(const Bullet& bullet, const RaycastHit& hit) {
    if (playing_ || !isActiveAndEnabled()) return false;
    BulletHitReceiver* receiver = nullptr;
    if (Collider* c = hit.collider.get())
        for (Transform* t = &c->transform(); t && !receiver; t = t->parent())
            receiver = t->gameObject().getComponent<BulletHitReceiver>();
    if (!receiver) return false;
    receiver_ = Ref<BulletHitReceiver>(*receiver);
    bullet_ = bullet;
    hit_ = hit;
    elapsed_ = 0;
    delivered_ = false;
    playing_ = true;
    ++shots_;
    bulletAt_ = bullet.pointShoot;
    restoreTimeScale_ = Time::timeScale();
    const float slow = std::isfinite(slowTimeScale) ? std::clamp(slowTimeScale, 0.01f, 1.0f) : 0.2f;
    Time::setTimeScale(slow);
    slowTimeScale = slow;
    if (GameObject* cam = cameraObject.get()) cam->setActive(true);
    placeCamera();
    return true;
}

void BulletTimeCamera::onUpdate() {
    if (!playing_) return;
    elapsed_ += Time::unscaledDeltaTime();
    const float flight = std::isfinite(shotSeconds) && shotSeconds > 0 ? shotSeconds : 0.0f;
    const float t = flight > 0 ? std::min(1.0f, elapsed_ / flight) : 1.0f;
    bulletAt_ = bullet_.pointShoot + (hit_.point - bullet_.pointShoot) * t;
    if (t >= 1.0f && !delivered_) deliver();
    placeCamera();
    const float linger = std::isfinite(lingerSeconds) && lingerSeconds > 0 ? lingerSeconds : 0.0f;
    if (delivered_ && elapsed_ >= flight + linger) finish();
}

void BulletTimeCamera::onDisable() {
    if (!playing_) return;
    deliver();
    finish();
}

void BulletTimeCamera::deliver() {
    if (delivered_) return;
    // Marked first: a receiver that throws must not get the same bullet again.
    delivered_ = true;
    bulletAt_ = hit_.point;
    if (BulletHitReceiver* r = receiver_.get()) r->OnHit(hit_, bullet_);
}

void BulletTimeCamera::finish() {
    playing_ = false;
    // Someone else who changed the time scale meanwhile (a pause, a result panel) wins.
    if (Time::timeScale() == slowTimeScale) Time::setTimeScale(restoreTimeScale_);
    if (GameObject* cam = cameraObject.get()) cam->setActive(false);
    lookTarget_ = nullptr;
    receiver_ = nullptr;
}

void BulletTimeCamera::placeCamera() {
    GameObject* cam = cameraObject.get();
    if (!cam) return;
    Vec3 dir = bullet_.direction;
    if (glm::length(dir) < 1e-6f) dir = kForward;
    dir = glm::normalize(dir);
    const float back = std::isfinite(followDistance) ? followDistance : 1.5f;
    Vec3 at = bulletAt_ - dir * back + kUp * (0.15f * back);
    Vec3 look = bulletAt_;
    if (delivered_) {
        if (GameObject* target = lookTarget_.get()) look = target->transform().position();
        at = hit_.point - dir * back + kUp * (0.15f * back);
    }
    Vec3 view = look - at;
    cam->transform().setPosition(at);
    if (glm::length(view) > 1e-5f) cam->transform().setRotation(math::LookRotation(view));
}

void BulletTimeCamera::describe(std::vector<std::string>& lines) const {
    std::ostringstream o;
    o << "playing: " << (playing_ ? "true" : "false") << ", shots: " << shots_
      << ", slowTimeScale: " << slowTimeScale << ", shotSeconds: " << shotSeconds
      << ", lingerSeconds: " << lingerSeconds;
    lines.push_back(o.str());
}

}  // namespace wh
