#include "content/openworld/WanderingPopulation.h"
namespace wh::content::openworld {
void PopulationKeeper::Tick() {}
bool PopulationKeeper::IsSpawnSpot(Vec3) const {
    return false;
}
void PopulationKeeper::onStart() {}
void PopulationKeeper::onUpdate() {}
void PopulationKeeper::describe(std::vector<std::string>&) const {}
GameObject& AddWanderingPopulation(Transform& parent, Ref<GameObject>, const PopulationSettings&) {
    GameObject& root = CreateObject("Wandering Population", &parent);
    return root;
}
}  // namespace wh::content::openworld
