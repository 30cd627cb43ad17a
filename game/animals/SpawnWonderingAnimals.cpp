#include "game/animals/SpawnWonderingAnimals.h"
namespace wh {
void SpawnWonderingAnimals::onTriggerEnter(Collider&) {}
void SpawnWonderingAnimals::describe(std::vector<std::string>&) const {}
}  // namespace wh
