#include "content/hunting/KillCamOrbit.h"

namespace wh::content::hunting {

void KillCamOrbit::onUpdate() {
    Transform& t = transform();
    t.setRotation(math::AngleAxis(degreesPerSecond * Time::deltaTime(), kUp) * t.rotation());
}

}  // namespace wh::content::hunting
