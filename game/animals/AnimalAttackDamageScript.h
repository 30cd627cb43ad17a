#pragma once
// A predator's forward bite: every physics step a 10-unit ray straight ahead deals
// 10 damage to whatever health component it rests on.
#include "platform/engine.h"

namespace wh {

class AnimalAttackDamageScript : public Component {
    WH_COMPONENT(AnimalAttackDamageScript)
public:
    AnimalAttackDamageScript() = default;

    void onPhysicsStep() override;
};

}  // namespace wh
