#pragma once
// A bite zone: prey tagged "food" on layer 8 that enters this object's trigger
// volume takes 10 damage once per entry.
#include "platform/engine.h"
#include "platform/physics.h"

namespace wh {

class AggressiveAttack : public Component {
    WH_COMPONENT(AggressiveAttack)
public:
    AggressiveAttack() = default;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace wh
