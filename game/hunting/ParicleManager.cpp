#include "game/hunting/ParicleManager.h"

#include "platform/render.h"

namespace wh {

void ParicleManager::onStart() {
    const ParticleSystem* source = footGroundTouch.get();
    if (!source) return;
    // One copy of the dust follows the feet for the whole life of the character.
    GameObject& copy = Instantiate(source->gameObject(), transform().position(), kIdentity);
    footGroundTouch = copy.getComponent<ParticleSystem>();
}

void ParicleManager::LeftFootParticle() {
    playAt(LeftFoot);
}

void ParicleManager::RightFootParticle() {
    playAt(RightFoot);
}

void ParicleManager::playAt(const Ref<GameObject>& foot) {
    ParticleSystem* dust = footGroundTouch.get();
    const GameObject* f = foot.get();
    if (!dust || !f) return;
    dust->transform().setPosition(f->transform().position());
    dust->play();
}

}  // namespace wh
