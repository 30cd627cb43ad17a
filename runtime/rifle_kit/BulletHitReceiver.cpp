/*
 * Answers a bullet's hit by counting it and placing timed copies of the impact effect and sound
 * templates, each optional. The templates themselves stay untouched.
 */
#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/rifle_kit.h"

namespace wh {
namespace {
// A copy of an effect template at a point, shown and removed after a while.
void placeCopy(const GameObject& source, Vec3 point, Quat rotation, float seconds) {
    GameObject& copy = Instantiate(source, point, rotation);
    copy.setActive(true);
    Destroy(copy, seconds);
}
}  // namespace

void BulletHitReceiver::OnHit(const RaycastHit& hit, const Bullet&) {
    // Counted before the effect is looked up, so a receiver without one still reports its hits.
    ++hits_;
    if (GameObject* effect = impactEffect.get())
        placeCopy(*effect, hit.point, math::LookRotation(hit.normal), impactSeconds);
}

void BulletHitReceiver::AddAudio(Vec3 point) {
    GameObject* sound = impactSound.get();
    if (!sound) return;
    GameObject& copy = Instantiate(*sound, point, kIdentity);
    copy.setActive(true);
    if (AudioSource* source = copy.getComponent<AudioSource>()) source->play();
    // The sound's copy lasts impactSeconds, like the effect's, whatever the length of its clip.
    Destroy(copy, impactSeconds);
}

void BulletHitReceiver::describe(std::vector<std::string>& lines) const {
    lines.push_back("Suffix: " + std::to_string(Suffix) + ", HasAction: " +
                    (HasAction ? "true" : "false") + ", hits: " + std::to_string(hits_));
}

}  // namespace wh
