#include "game/animals/AnimalAIScript.h"

namespace wh {

AnimalAIScript::AnimalAIScript() {
    onMessage<&AnimalAIScript::OnHit>("OnHit");
}
AnimalAIScript::AnimalAIScript(const AnimalAIScript& other) = default;

void AnimalAIScript::OnHit() {}
void AnimalAIScript::Attack() {}
void AnimalAIScript::FollowPath() {}
void AnimalAIScript::FollowThePathAndRunAway() {}
void AnimalAIScript::SenseAttackSound() {}
void AnimalAIScript::EnableActionOnTargetAnimal() {}
void AnimalAIScript::initAnimalMethod() {}
void AnimalAIScript::getDamage() {}
void AnimalAIScript::CallAlertPlayerMehtod() {}
void AnimalAIScript::onStart() {}
void AnimalAIScript::onPhysicsStep() {}
void AnimalAIScript::describe(std::vector<std::string>&) const {}

}  // namespace wh
